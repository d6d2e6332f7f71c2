// A shared library opened at its first use: the address of a function it has,
// and the reason when the library or the function is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/lazylibrary.h"

namespace {

TEST(LazyLibrary, GivesTheLibrarysFunction)
{
    CLazyLibrary zlib("libz.so.1");
    using Version = const char* (*)();
    const auto version = reinterpret_cast<Version>(zlib.Symbol("zlibVersion"));
    ASSERT_NE(version, nullptr) << zlib.Error();
    EXPECT_EQ(std::strncmp(version(), "1.", 2), 0) << version();
    EXPECT_STREQ(zlib.Error(), "");
    // Asked again, the same function.
    EXPECT_EQ(reinterpret_cast<Version>(zlib.Symbol("zlibVersion")), version);
}

TEST(LazyLibrary, MissingLibraryOrFunctionIsReportedNotCalled)
{
    struct Case {
        const char* soname;
        const char* function;
        const char* reasonNames; // what the reason must name
    };
    const Case cases[] = {
        {"libtervik-no-such-library.so.1", "anything", "libtervik-no-such-library.so.1"},
        {"libz.so.1", "tervikNoSuchFunction", "tervikNoSuchFunction"},
    };
    for (const Case& c : cases) {
        CLazyLibrary library(c.soname);
        EXPECT_EQ(library.Symbol(c.function), nullptr) << c.soname;
        EXPECT_NE(std::string(library.Error()).find(c.reasonNames), std::string::npos) << library.Error();
        // The failure stays: asked again, still nothing and still the reason.
        EXPECT_EQ(library.Symbol(c.function), nullptr) << c.soname;
        EXPECT_NE(std::string(library.Error()).find(c.reasonNames), std::string::npos) << library.Error();
    }
}

} // namespace
