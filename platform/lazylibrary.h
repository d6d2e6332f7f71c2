#pragma once
// A shared library opened at its first use instead of by the dynamic loader at
// the start of every process. The PostgreSQL client (libpq and the twenty
// libraries it brings: Kerberos, LDAP, TLS …) and libzip are needed only by the
// commands that reach a server or read a ".docx"; loading and relocating them
// at start-up cost every other run of the tool more than the work it does.
//
// The library's functions keep their own names: a file of forwarders
// (platform/pqlibrary.cpp, converter/ziplibrary.cpp) defines each function the
// code calls, and the forwarder looks the real one up once, at its first call.
// A library that cannot be loaded makes its functions report that failure the
// way the library reports its own (no connection, no archive), with Error() as
// the reason.
#include <mutex>
#include <string>

class CLazyLibrary {
public:
    explicit CLazyLibrary(const char* soname) : m_soname(soname) {}
    CLazyLibrary(const CLazyLibrary&) = delete;
    CLazyLibrary& operator=(const CLazyLibrary&) = delete;

    // The address of the library's symbol `name`; nullptr when the library
    // cannot be loaded or lacks the symbol (Error() then says why).
    void* Symbol(const char* name);
    // Why the library or a symbol could not be had; empty while nothing failed.
    const char* Error() const { return m_error.c_str(); }
    const char* Soname() const { return m_soname; }

private:
    const char* m_soname;
    void* m_handle = nullptr;
    std::once_flag m_opened;
    std::mutex m_errorLock;
    std::string m_error;
};

// Defines the C function `name` of the library that `library()` returns: the
// first call looks the real function up; while it cannot be had, the function
// runs `fallback` (a return statement) instead.
#define TERVIK_LAZY_FUNCTION(library, ret, name, params, args, fallback)     \
    extern "C" ret name params                                               \
    {                                                                        \
        using Fn = ret(*) params;                                            \
        static const Fn real = reinterpret_cast<Fn>(library().Symbol(#name)); \
        if (real == nullptr) {                                               \
            fallback;                                                        \
        }                                                                    \
        return real args;                                                    \
    }
