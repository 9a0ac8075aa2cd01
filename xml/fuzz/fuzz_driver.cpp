// Runs the fuzz target without libFuzzer: every seed of a corpus folder, then a fixed number of
// deterministic mutations of them. Usage: xml_fuzz_smoke <corpus folder> <mutations>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Feeds the fuzz target inputs it can repeat: each regular file of the corpus folder unchanged
// first, then mutated copies of randomly picked seeds. One generator with a fixed start value
// supplies every random choice, so the same corpus and count give the same inputs in the same
// order. A wrong argument count or an empty corpus ends the run with code 2 before the target is
// called.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// A small deterministic generator, so a failing run repeats exactly.
struct SplitMix64 {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A result from 0 to n - 1. For n = 0 it gives 0 without advancing the state, so callers must
    // still guard an empty container themselves.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
};

const char* const tokens[] = {"<", ">", "/>", "</", "<!--", "-->", "<![CDATA[", "]]>", "<?", "?>", "<!", "[", "]",
                              "=", "\"", "'", "&amp;", "&#233;", "&#", ";", " ", "\t", "\r\n", "<a>", "</a>",
                              "<b x=\"1\">", "</b>", "<c/>", "\xC3\xA9", "\xFF", "&lt;"};

void mutate(std::string& text, SplitMix64& random, const std::vector<std::string>& seeds) {
    const int steps = 1 + static_cast<int>(random.below(4));
    for (int s = 0; s < steps; ++s) {
        // The + 1 lets a position fall at the very end, which insert, erase and substr accept. It
        // is drawn again at each step because the previous step may have changed the length.
        const std::size_t at = random.below(text.size() + 1);
        switch (random.below(6)) {
            case 0:  // flip a byte
                if (!text.empty()) text[random.below(text.size())] = static_cast<char>(random.next());
                break;
            case 1:  // insert a markup token
                text.insert(at, tokens[random.below(std::size(tokens))]);
                break;
            case 2:  // delete a range
                // Takes 0 to 15 bytes; erase stops at the end of the text, so a range reaching
                // past it is harmless.
                text.erase(at, random.below(16));
                break;
            case 3: {  // repeat a range
                const std::string piece = text.substr(at, random.below(32));
                text.insert(at, piece);
                break;
            }
            case 4: {  // splice in part of another seed
                const std::string& other = seeds[random.below(seeds.size())];
                const std::size_t from = random.below(other.size() + 1);
                text.insert(at, other.substr(from, random.below(64)));
                break;
            }
            default:  // nest deeply
                // Only one in eight of these picks nests; the others leave the text as it is. The
                // depth is 200 to 319, so the tags take at most 957 bytes.
                if (random.below(8) == 0) {
                    std::string deep;
                    const std::size_t depth = 200 + random.below(120);
                    for (std::size_t i = 0; i < depth; ++i) deep += "<d>";
                    text.insert(at, deep);
                }
                break;
        }
    }
    // Cuts only after the last step, so the text may grow past the limit in between and a token
    // may be split at the end.
    if (text.size() > 4096) text.resize(4096);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <mutations>\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory order is unspecified, and the generator picks seeds by index, so without sorting
    // the same numbers could choose other files.
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 2;
    }
    const auto run = [](const std::string& input) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    };
    for (const auto& seed : seeds) run(seed);

    const long mutations = std::strtol(argv[2], nullptr, 10);
    // All mutations draw on this one sequence, so input i depends on the draws before it; a larger
    // count begins with the same inputs.
    SplitMix64 random{20261213};
    for (long i = 0; i < mutations; ++i) {
        std::string input = seeds[random.below(seeds.size())];
        mutate(input, random, seeds);
        run(input);
    }
    std::printf("ran %zu seeds and %ld mutations\n", seeds.size(), mutations);
    return 0;
}
