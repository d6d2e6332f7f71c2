#pragma once
// What the commands on the programs' databases share with `tervik-tool db`.
#include <QString>

namespace db_command {

// The server database where `db init` put the tables of a database file
// ("registry.mdb", "archives.mdb", ...) when the server name names a server
// database without a search path of its own: that file's schema in it. A name
// with a search path, or a file that has no schema of its own, as it is.
QString ServerDatabaseOfFile(const QString& server, const QString& fileName);

// Why a server name cannot be used by a command that reads or writes the
// tables of its schema, decided on what the server reports after connecting
// (however the name writes its search path: quoted, percent-encoded,
// "$user"): the first schema of a search path the name sets does not exist,
// no schema of the search path exists, or the layer's functions that
// `db init` makes are not there (the server database was never made ready,
// and a table made there would land where no program looks). Empty when the
// database is ready or does not open (the command then says why). Asks
// read-only: nothing is made.
QString MissingSchemaProblem(const QString& name);

} // namespace db_command
