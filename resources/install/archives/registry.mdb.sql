-- The register database "registry.mdb" of program A. It ships empty: the register
-- creates one table per register owner when the owner first registers a document.
PRAGMA page_size = 4096;
VACUUM;
