/*
 * Opens a shared library when a symbol is first asked for, then looks up each name in it.
 */
#include "platform/lazylibrary.h"

#include <dlfcn.h>

void* CLazyLibrary::Symbol(const char* name)
{
    // One attempt serves all threads: a failed load is not retried, and later calls return nullptr
    // with the first reason kept.
    std::call_once(m_opened, [this] {
        m_handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (m_handle == nullptr) {
            const char* why = ::dlerror();
            const std::lock_guard<std::mutex> lock(m_errorLock);
            m_error = why != nullptr ? why : std::string(m_soname) + ": cannot be loaded";
        }
    });
    if (m_handle == nullptr)
        return nullptr;
    void* address = ::dlsym(m_handle, name);
    if (address == nullptr) {
        const std::lock_guard<std::mutex> lock(m_errorLock);
        m_error = std::string(m_soname) + ": no function " + name;
    }
    return address;
}
