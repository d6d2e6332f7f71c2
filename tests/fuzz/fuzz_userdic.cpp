// The user dictionary ("custom.dic") on any bytes: the words it reads write to
// a file that reads back to the same words and the same bytes, and a word
// added and saved is found again beside every word the file had.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <set>

#include "common/testenv.h"
#include "fuzz/fuzzenv.h"
#include "programb/userdictionary.h"

namespace {

QString g_folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzenv::Prepare(argc, argv);
    g_folder = testenv::MakeTempFolder(QStringLiteral("dictionary"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzzenv::Bytes(data, size);
    std::set<QString> words;
    CUserDictionary::Decode(input, words);
    const QByteArray encoded = CUserDictionary::Encode(words);
    std::set<QString> again;
    CUserDictionary::Decode(encoded, again);
    if (again != words)
        fuzzenv::Fail("the words written read back as other words");
    if (CUserDictionary::Encode(again) != encoded)
        fuzzenv::Fail("the words written read back to other bytes");

    const QString path = g_folder + QStringLiteral("custom.dic");
    if (!testenv::WriteFileBytes(path, input))
        fuzzenv::Fail("cannot write the dictionary");
    CUserDictionary dictionary;
    if (!dictionary.Load(path))
        fuzzenv::Fail("a dictionary file that exists does not load");
    if (dictionary.Words() != words)
        fuzzenv::Fail("the file loads other words than its bytes decode to");
    const QString added = QStringLiteral("Слово");
    dictionary.Add(added);
    if (!dictionary.Save(path))
        fuzzenv::Fail("the dictionary cannot be saved");
    CUserDictionary saved;
    saved.Load(path);
    if (!saved.Contains(added))
        fuzzenv::Fail("a saved word is not found again");
    for (const QString& word : words) {
        if (saved.Words().count(word) == 0)
            fuzzenv::Fail("a saved dictionary lost a word");
    }
    return 0;
}
