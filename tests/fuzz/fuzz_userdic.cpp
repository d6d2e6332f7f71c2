// The user dictionary ("custom.dic") on any bytes: the words it reads write,
// in the form found and in the program's own, to a file that reads back to
// the same words and the same bytes; a word added and saved is found again
// beside every word the file had; a file it cannot read is never written.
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
    const CUserDictionary::Contents contents = CUserDictionary::Decode(input);
    const std::set<QString>& words = contents.words;
    if (!contents.IsRead() && !words.empty())
        fuzzenv::Fail("a file that cannot be read gives words");
    // The words read, written in the form found, read back as the same
    // words in the same form; so in the program's own form.
    for (const CUserDictionary::Format& format : {contents.format, CUserDictionary::Format()}) {
        QByteArray encoded;
        if (!CUserDictionary::Encode(words, format, &encoded))
            fuzzenv::Fail("the words read cannot be written in the form found");
        const CUserDictionary::Contents again = CUserDictionary::Decode(encoded);
        if (!again.IsRead() || again.words != words)
            fuzzenv::Fail("the words written read back as other words");
        QByteArray twice;
        if (!CUserDictionary::Encode(again.words, again.format, &twice) || twice != encoded)
            fuzzenv::Fail("the words written read back to other bytes");
    }

    const QString path = g_folder + QStringLiteral("custom.dic");
    if (!testenv::WriteFileBytes(path, input))
        fuzzenv::Fail("cannot write the dictionary");
    CUserDictionary dictionary;
    if (dictionary.Load(path) != contents.IsRead())
        fuzzenv::Fail("a dictionary file loads other than its bytes read");
    if (dictionary.Words() != words)
        fuzzenv::Fail("the file loads other words than its bytes decode to");
    const QString added = QStringLiteral("Слово");
    dictionary.Add(added);
    const bool saved = dictionary.Save(path);
    if (!contents.IsRead()) {
        // Never written over.
        if (saved || testenv::ReadFileBytes(path) != input)
            fuzzenv::Fail("a file that cannot be read was written over");
        return 0;
    }
    if (!saved) {
        // Only a file in Windows-1251 cannot take the word (it can: Cyrillic).
        fuzzenv::Fail("the dictionary cannot be saved");
    }
    CUserDictionary read;
    read.Load(path);
    if (!read.Contains(added))
        fuzzenv::Fail("a saved word is not found again");
    for (const QString& word : words) {
        if (read.Words().count(word) == 0)
            fuzzenv::Fail("a saved dictionary lost a word");
    }
    return 0;
}
