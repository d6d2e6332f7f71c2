#pragma once
// What the commands on the programs' databases share with `tervik-tool db`.
#include <QString>

namespace db_command {

// The server database where `db init` put the tables of a database file
// ("registry.mdb", "archives.mdb", ...) when the server name names a server
// database without a search path of its own: that file's schema in it. A name
// with a search path, or a file that has no schema of its own, as it is.
QString ServerDatabaseOfFile(const QString& server, const QString& fileName);

} // namespace db_command
