// Takes the largest image out of the window icon (an .ico whose images are
// PNG streams) and writes it as the PNG the desktop's application menu shows.
//
//     halverd_iconpng water-wave.ico halverd.png

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Builds the number from the highest byte down, so the bytes 10 01 (hex) give first 0x01, then
// 0x0110, which is 272. The caller checks beforehand that the range lies inside `b`.
std::uint32_t le(const std::string& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended over the
    // higher bits.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

int fail(const std::string& why)
{
    std::fprintf(stderr, "halverd_iconpng: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage: halverd_iconpng ICON.ico OUT.png");
    std::ifstream in(argv[1], std::ios::binary);
    std::string ico((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test stands first because `le` does no bounds check. An input that cannot be opened
    // leaves `ico` empty and ends here too.
    if (ico.size() < 6 || le(ico, 0, 2) != 0 || le(ico, 2, 2) != 1)
        return fail(std::string(argv[1]) + " is not an icon file");
    const std::uint32_t count = le(ico, 4, 2);
    std::uint32_t best = 0, bestOffset = 0, bestSize = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        if (entry + 16 > ico.size())
            return fail("the icon's directory is cut short");
        std::uint32_t width = le(ico, entry, 1);
        width = width == 0 ? 256 : width;  // 256 is stored as 0
        const std::uint32_t size = le(ico, entry + 8, 4), offset = le(ico, entry + 12, 4);
        // This also keeps the later `substr` from throwing or returning a shortened image.
        if (static_cast<std::size_t>(offset) + size > ico.size())
            return fail("an icon image lies outside the file");
        // Of two images with the same width the earlier one is kept.
        if (width > best) {
            best = width;
            bestOffset = offset;
            bestSize = size;
        }
    }
    const std::string png = ico.substr(bestOffset, bestSize);
    if (best == 0 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return fail("the icon holds no PNG image");
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so that a late write error shows in the state tested next.
    out.close();
    return out ? 0 : fail(std::string("cannot write ") + argv[2]);
}
