/*
 * Converts locations to text and back along two routes. Text for files and messages uses the ANSI
 * code page on Windows and the path's own bytes elsewhere. The UTF-8 pair uses char8_t instead.
 */
#include "text/PathText.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace halverd::pathtext {

std::string forFile(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::wstring& wide = path.native();
    // The API reports a length of 0 as a failure, so an empty path is answered here.
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // With no buffer the call only measures. The explicit length leaves out a terminating null, so
    // the string is exactly as long as the converted text.
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), bytes, nullptr, nullptr);
    return text;
#else
    return path.native();
#endif
}

std::filesystem::path fromFile(std::string_view text)
{
#ifdef _WIN32
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int chars = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(chars), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), chars);
    return std::filesystem::path(wide);
#else
    return std::filesystem::path(std::string(text));
#endif
}

std::string forMessage(const std::filesystem::path& path)
{
    // make_preferred changes the path in place, hence the copy.
    std::filesystem::path shown = path;
    return forFile(shown.make_preferred());
}

std::string toUtf8(const std::filesystem::path& path)
{
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

std::filesystem::path fromUtf8(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace halverd::pathtext
