// The functions of libzip that the ".docx" reader (converter/docxpackage.cpp)
// calls, forwarded to libzip, which is opened at the first of them
// (platform/lazylibrary.h): a process that never reads a ".docx" never loads it.
//
// Without the library no archive opens (zip_open gives none and ZIP_ER_INTERNAL),
// and the error text of that failure is the loader's reason. The other functions
// need an archive that only the library makes.
#include <zip.h>

#include <cstring>

#include "platform/lazylibrary.h"

namespace {

CLazyLibrary& Zip()
{
    static CLazyLibrary library("libzip.so.4");
    return library;
}

} // namespace

#define ZIP_FUNCTION(ret, name, params, args, fallback) TERVIK_LAZY_FUNCTION(Zip, ret, name, params, args, fallback)

ZIP_FUNCTION(zip_t*, zip_open, (const char* path, int flags, int* errorp), (path, flags, errorp), {
    if (errorp != nullptr)
        *errorp = ZIP_ER_INTERNAL;
    return nullptr;
})
ZIP_FUNCTION(void, zip_discard, (zip_t * archive), (archive), return)
ZIP_FUNCTION(const char*, zip_strerror, (zip_t * archive), (archive), return Zip().Error())
ZIP_FUNCTION(zip_int64_t, zip_name_locate, (zip_t * archive, const char* name, zip_flags_t flags),
             (archive, name, flags), return -1)
ZIP_FUNCTION(zip_file_t*, zip_fopen_index, (zip_t * archive, zip_uint64_t index, zip_flags_t flags),
             (archive, index, flags), return nullptr)
ZIP_FUNCTION(zip_int64_t, zip_fread, (zip_file_t * file, void* buffer, zip_uint64_t size), (file, buffer, size),
             return -1)
ZIP_FUNCTION(int, zip_fclose, (zip_file_t * file), (file), return 0)
ZIP_FUNCTION(zip_error_t*, zip_file_get_error, (zip_file_t * file), (file), return nullptr)
ZIP_FUNCTION(void, zip_error_init_with_code, (zip_error_t * error, int code), (error, code), {
    std::memset(error, 0, sizeof *error);
    error->zip_err = code;
    return;
})
ZIP_FUNCTION(void, zip_error_fini, (zip_error_t * error), (error), return)
ZIP_FUNCTION(const char*, zip_error_strerror, (zip_error_t * error), (error), return Zip().Error())
