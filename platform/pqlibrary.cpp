// The functions of the PostgreSQL client library that the server backend
// (platform/pgconnection.cpp) and the tests' server call, forwarded to libpq,
// which is opened at the first of them (platform/lazylibrary.h): a process that
// never reaches a server never loads it.
//
// Without the library a connection is not made (PQconnectdb… give no
// connection, PQstatus says CONNECTION_BAD and PQerrorMessage gives the
// loader's reason), and a connection name cannot be read (PQconninfoParse gives
// no options and the reason). The other functions need a connection or a result
// that only the library makes.
#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>

#include "platform/lazylibrary.h"

namespace {

CLazyLibrary& Pq()
{
    static CLazyLibrary library("libpq.so.5");
    return library;
}

char* Reason() { return const_cast<char*>(Pq().Error()); }

} // namespace

#define PQ_FUNCTION(ret, name, params, args, fallback) TERVIK_LAZY_FUNCTION(Pq, ret, name, params, args, fallback)

// Connections.
PQ_FUNCTION(PGconn*, PQconnectdb, (const char* conninfo), (conninfo), return nullptr)
PQ_FUNCTION(PGconn*, PQconnectdbParams, (const char* const* keywords, const char* const* values, int expand),
            (keywords, values, expand), return nullptr)
PQ_FUNCTION(ConnStatusType, PQstatus, (const PGconn* conn), (conn), return CONNECTION_BAD)
PQ_FUNCTION(char*, PQerrorMessage, (const PGconn* conn), (conn), return Reason())
PQ_FUNCTION(void, PQfinish, (PGconn * conn), (conn), return)
PQ_FUNCTION(void, PQreset, (PGconn * conn), (conn), return)
PQ_FUNCTION(PGTransactionStatusType, PQtransactionStatus, (const PGconn* conn), (conn), return PQTRANS_UNKNOWN)
PQ_FUNCTION(PQnoticeProcessor, PQsetNoticeProcessor, (PGconn * conn, PQnoticeProcessor proc, void* arg),
            (conn, proc, arg), return nullptr)
PQ_FUNCTION(PQconninfoOption*, PQconninfoParse, (const char* conninfo, char** errmsg), (conninfo, errmsg), {
    if (errmsg != nullptr)
        *errmsg = ::strdup(Reason());
    return nullptr;
})
PQ_FUNCTION(void, PQconninfoFree, (PQconninfoOption * options), (options), return)
// What the library hands out to be freed is malloc'ed memory (the reason above too).
PQ_FUNCTION(void, PQfreemem, (void* ptr), (ptr), { std::free(ptr); return; })

// Commands and pipelines.
PQ_FUNCTION(PGresult*, PQexec, (PGconn * conn, const char* query), (conn, query), return nullptr)
PQ_FUNCTION(PGresult*, PQexecParams,
            (PGconn * conn, const char* command, int nParams, const Oid* paramTypes, const char* const* paramValues,
             const int* paramLengths, const int* paramFormats, int resultFormat),
            (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat), return nullptr)
PQ_FUNCTION(int, PQsendQueryParams,
            (PGconn * conn, const char* command, int nParams, const Oid* paramTypes, const char* const* paramValues,
             const int* paramLengths, const int* paramFormats, int resultFormat),
            (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat), return 0)
PQ_FUNCTION(PGresult*, PQgetResult, (PGconn * conn), (conn), return nullptr)
PQ_FUNCTION(int, PQsetSingleRowMode, (PGconn * conn), (conn), return 0)
PQ_FUNCTION(int, PQenterPipelineMode, (PGconn * conn), (conn), return 0)
PQ_FUNCTION(int, PQexitPipelineMode, (PGconn * conn), (conn), return 0)
PQ_FUNCTION(int, PQpipelineSync, (PGconn * conn), (conn), return 0)

// Results.
PQ_FUNCTION(void, PQclear, (PGresult * res), (res), return)
PQ_FUNCTION(ExecStatusType, PQresultStatus, (const PGresult* res), (res), return PGRES_FATAL_ERROR)
PQ_FUNCTION(char*, PQresultErrorField, (const PGresult* res, int fieldcode), (res, fieldcode), return nullptr)
PQ_FUNCTION(char*, PQcmdStatus, (PGresult * res), (res), return nullptr)
PQ_FUNCTION(char*, PQcmdTuples, (PGresult * res), (res), return nullptr)
PQ_FUNCTION(int, PQntuples, (const PGresult* res), (res), return 0)
PQ_FUNCTION(int, PQnfields, (const PGresult* res), (res), return 0)
PQ_FUNCTION(char*, PQfname, (const PGresult* res, int field), (res, field), return nullptr)
PQ_FUNCTION(Oid, PQftable, (const PGresult* res, int field), (res, field), return InvalidOid)
PQ_FUNCTION(int, PQftablecol, (const PGresult* res, int field), (res, field), return 0)
PQ_FUNCTION(Oid, PQftype, (const PGresult* res, int field), (res, field), return InvalidOid)
PQ_FUNCTION(char*, PQgetvalue, (const PGresult* res, int row, int field), (res, row, field), return nullptr)
PQ_FUNCTION(int, PQgetisnull, (const PGresult* res, int row, int field), (res, row, field), return 1)
PQ_FUNCTION(int, PQgetlength, (const PGresult* res, int row, int field), (res, row, field), return 0)
PQ_FUNCTION(unsigned char*, PQunescapeBytea, (const unsigned char* text, size_t* length), (text, length),
            return nullptr)
