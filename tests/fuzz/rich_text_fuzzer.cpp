// Reads any text as rich text, in a language of single bytes or of double bytes as its length decides.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/text/rich_text.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/support/test_app.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked(
        [] { return murvel::test::RepeatedSeeds("rich_text_fuzzer"); });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace murvel;
    static test::TestApp testApp;
    testApp.app.SetLanguage(size % 2 == 0 ? kEnglish : kJapanese);

    const std::string text = "{\\rtf" + std::string(data, data + size);
    const RichText read = ReadRichText(text);
    if (read.paragraphs.empty()) {
        std::abort();
    }
    for (const Paragraph& paragraph : read.paragraphs) {
        if (paragraph.runs.empty()) {
            std::abort();
        }
    }
    PlainTextOf(text);
    return 0;
}
