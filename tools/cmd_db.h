#pragma once
// What the commands on the programs' databases share with `tervik-tool db`.
#include <QString>

namespace db_command {

// The server database where `db init` put the tables of a database file
// ("registry.mdb", "archives.mdb", ...) when the server name names a server
// database without a search path of its own: that file's schema in it. A name
// with a search path, or a file that has no schema of its own, as it is.
QString ServerDatabaseOfFile(const QString& server, const QString& fileName);

// The schema that a server name's search path names first ("registry" of
// "...options=-csearch_path%3Dregistry%2Cpublic"); empty without one.
QString SearchPathSchema(const QString& name);

// Why a server name cannot be used by a command that reads or writes the
// tables of its schema: the schema its search path names does not exist (the
// server database was never made ready by `db init`, and a table made there
// would land in "public", where no program looks). Empty when it exists, when
// the name names no schema, or when the database does not open (the command
// then says why). Asks read-only: nothing is made.
QString MissingSchemaProblem(const QString& name);

} // namespace db_command
