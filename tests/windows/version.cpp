// What Explorer shows of each Windows program file: its version block and its icon, read back from
// the built .exe through the system's own version and resource functions.
//   windows_version GAME.exe PREVIEW.exe [doctest options]
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest.h>

#include "paths.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Filled by wmain before doctest starts and only read after that. Each test walks the two expected
// programs below, takes the path at its index through fileOf, and then reads that file either as a
// VersionBlock or as a module opened for its resources.
std::vector<std::wstring> programFiles;

struct Program {
    const char* role;
    std::size_t argument;  // which program file on the command line
    const wchar_t* internalName;
    const wchar_t* originalFilename;
};

constexpr Program programs[] = {
    {"the game", 0, L"Орвалины", L"Орвалины.exe"},
    {"the preview build", 1, L"Орвалины-показ", L"Орвалины-показ.exe"},
};

// A path left off the command line ends the calling test case with the usage text, before the
// index can run past the list. The tests therefore need no argument check of their own in wmain.
const std::wstring& fileOf(const Program& program)
{
    REQUIRE_MESSAGE(program.argument < programFiles.size(), "usage: windows_version GAME.exe PREVIEW.exe");
    return programFiles[program.argument];
}

// One node of a version block: its length, the length of its value, its type (1 for text), its
// key, and where its value and its children lie.
struct Node {
    std::size_t begin = 0, end = 0;
    std::size_t valueLength = 0;
    unsigned type = 0;
    std::wstring key;
    std::size_t value = 0, children = 0;
};

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays 40. Offsets count from the start of
// the block, which is where the format's 32-bit alignment is counted from too.
std::size_t aligned(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// Reads the node at `at` without going past `limit`, the end of its parent or of the buffer. A
// header or key that does not fit gives nullopt, which childrenOf takes as the end of the list.
std::optional<Node> readNode(const std::vector<BYTE>& block, std::size_t at, std::size_t limit)
{
    // Each 16-bit read goes through this bound check, and memcpy keeps it independent of the
    // alignment of the data.
    auto word = [&](std::size_t offset) -> std::optional<unsigned> {
        if (offset + 2 > limit)
            return std::nullopt;
        std::uint16_t w;
        std::memcpy(&w, block.data() + offset, 2);
        return w;
    };
    const auto length = word(at), valueLength = word(at + 2), type = word(at + 4);
    // The three header words take six bytes, so a smaller length is no node. Refusing it also
    // guarantees that childrenOf moves forward with each child; a length of 0 would keep it in
    // place for ever.
    if (!length || !valueLength || !type || *length < 6 || at + *length > limit)
        return std::nullopt;
    Node node{at, at + *length, *valueLength, *type, {}, 0, 0};
    std::size_t offset = at + 6;
    for (;;) {
        const auto c = word(offset);
        // The key has to reach its terminating zero inside the node itself, not merely inside the
        // parent.
        if (!c || offset >= node.end)
            return std::nullopt;
        offset += 2;
        if (*c == 0)
            break;
        node.key += static_cast<wchar_t>(*c);
    }
    // In the root node the key VS_VERSION_INFO takes 32 bytes with its zero, so it ends at 6 + 32
    // = 38 and the value starts at 40. With a value of 52 bytes the children start at 92.
    node.value = aligned(offset);
    // A text value's length counts characters, any other value's bytes.
    const std::size_t valueBytes = node.type == 1 ? 2 * node.valueLength : node.valueLength;
    node.children = aligned(node.value + valueBytes);
    // A node without children may end before the padding that the rounding adds: with a value
    // ending at 30 and the node too, the sum gives 32. Brought back to the end, it reads as an
    // empty list of children.
    if (node.children > node.end)
        node.children = node.end;
    return node;
}

// Gives the direct children only, in stored order. A child that cannot be read ends the walk, and
// those found before it are still returned.
std::vector<Node> childrenOf(const std::vector<BYTE>& block, const Node& parent)
{
    std::vector<Node> children;
    for (std::size_t at = parent.children; at < parent.end;) {
        const auto child = readNode(block, at, parent.end);
        if (!child)
            break;
        children.push_back(*child);
        // A node's length leaves out the padding after it, so the next sibling starts at the
        // following multiple of four.
        at = aligned(child->end);
    }
    return children;
}

// Owns a copy of the file's version resource. The lookups by path go through VerQueryValueW, while
// stringTables walks the raw nodes, since the system function finds a named string but cannot list
// what else is there.
class VersionBlock {
public:
    explicit VersionBlock(const std::wstring& file)
    {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        // A file without a version block leaves the data empty, and present() then tells the test
        // so.
        if (size == 0)
            return;
        data_.resize(size);
        if (!GetFileVersionInfoW(file.c_str(), 0, size, data_.data()))
            data_.clear();
    }

    // To be checked before the other methods, which hand the buffer on as it is; the tests do so
    // with REQUIRE.
    bool present() const { return !data_.empty(); }

    // The result points into data_, so it must not outlive this object. A root value too short for
    // the whole structure counts as none.
    const VS_FIXEDFILEINFO* fixed() const
    {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // Packs each language and code page into one number, language in the high half: 0x0409 and
    // 0x04B0 give 0x040904B0.
    std::vector<std::uint32_t> translations() const
    {
        void* value = nullptr;
        UINT length = 0;
        std::vector<std::uint32_t> pairs;
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length))
            return pairs;
        const auto* words = static_cast<const WORD*>(value);
        // The length is in bytes: 4 bytes are two words and so one pair. Testing i + 1 leaves out
        // a last word that has no partner.
        for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2)
            pairs.push_back(std::uint32_t{words[i]} << 16 | words[i + 1]);
        return pairs;
    }

    // The table is named by its eight hexadecimal digits, as in 040904B0. The text is copied up to
    // its first zero, so the result does not depend on the buffer.
    std::optional<std::wstring> string(const std::wstring& table, const std::wstring& key) const
    {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = L"\\StringFileInfo\\" + table + L"\\" + key;
        if (!VerQueryValueW(data_.data(), path.c_str(), &value, &length) || !value)
            return std::nullopt;
        return std::wstring(static_cast<const wchar_t*>(value));
    }

    // The string tables by name, each with the keys of its strings in their stored order.
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> stringTables() const
    {
        std::vector<std::pair<std::wstring, std::vector<std::wstring>>> tables;
        // The buffer's size bounds only the root; below it each node is bounded by its parent's
        // own end.
        const auto root = readNode(data_, 0, data_.size());
        if (!root)
            return tables;
        for (const Node& info : childrenOf(data_, *root)) {
            // Passes over the root's other children, such as VarFileInfo, which translations()
            // reads.
            if (info.key != L"StringFileInfo")
                continue;
            for (const Node& table : childrenOf(data_, info)) {
                std::vector<std::wstring> keys;
                for (const Node& entry : childrenOf(data_, table))
                    keys.push_back(entry.key);
                tables.emplace_back(table.key, keys);
            }
        }
        return tables;
    }

private:
    std::vector<BYTE> data_;
};

// The first call measures and the second converts. The length is passed explicitly, so no
// terminating zero is counted in the size.
std::string narrow(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

namespace doctest {
// Lets doctest print wide strings in a failed check. It has to stand before the first check that
// compares them, as a specialisation must be declared before its first use. The temporary lives
// until the returned String has copied it.
template <>
struct StringMaker<std::wstring> {
    static String convert(const std::wstring& text) { return ("\"" + narrow(text) + "\"").c_str(); }
};
template <>
struct StringMaker<std::optional<std::wstring>> {
    // A string that is missing from the block prints as (none), without quotes, and so differs
    // from an empty one.
    static String convert(const std::optional<std::wstring>& text)
    {
        return text ? ("\"" + narrow(*text) + "\"").c_str() : "(none)";
    }
};
}  // namespace doctest

TEST_CASE("each program file carries version 1.0.0.0 of an application for 32-bit Windows")
{
    for (const Program& program : programs) {
        INFO(std::string(program.role));
        const VersionBlock block(fileOf(program));
        REQUIRE_MESSAGE(block.present(), "no version block");
        const VS_FIXEDFILEINFO* fixed = block.fixed();
        REQUIRE(fixed != nullptr);
        CHECK(fixed->dwSignature == 0xFEEF04BDu);
        // The high word is the first number and the low word the second: 0x00010000 is 1.0. The LS
        // field holds the last two in the same way.
        CHECK(fixed->dwFileVersionMS == 0x00010000u);
        CHECK(fixed->dwFileVersionLS == 0u);
        CHECK(fixed->dwProductVersionMS == 0x00010000u);
        CHECK(fixed->dwProductVersionLS == 0u);
        CHECK(fixed->dwFileFlagsMask == 0u);
        CHECK(fixed->dwFileFlags == 0u);
        CHECK(fixed->dwFileOS == static_cast<DWORD>(VOS__WINDOWS32));
        CHECK(fixed->dwFileType == static_cast<DWORD>(VFT_APP));
        CHECK(fixed->dwFileSubtype == 0u);
        CHECK(fixed->dwFileDateMS == 0u);
        CHECK(fixed->dwFileDateLS == 0u);
    }
}

TEST_CASE("each program file names itself in US English, in Unicode, and in nothing else")
{
    for (const Program& program : programs) {
        INFO(std::string(program.role));
        const VersionBlock block(fileOf(program));
        REQUIRE(block.present());
        const std::vector<std::uint32_t> translations = block.translations();
        // Exactly one pair is allowed, so a second language added to the block fails here.
        REQUIRE(translations.size() == 1);
        CHECK(translations[0] == 0x040904B0u);

        const auto tables = block.stringTables();
        REQUIRE(tables.size() == 1);
        // The string table's name repeats the translation pair in hexadecimal; Explorer and other
        // readers use the pair to find the table.
        CHECK(tables[0].first == L"040904B0");
        const std::vector<std::wstring> keys{L"FileVersion", L"InternalName", L"OriginalFilename", L"ProductVersion"};
        // Compares the whole list, so an extra, missing or reordered key fails, which looking up
        // the four strings below would not show.
        CHECK(tables[0].second == keys);

        const struct {
            const wchar_t* key;
            const wchar_t* value;
        } strings[] = {
            {L"FileVersion", L"1.00"},
            {L"ProductVersion", L"1.00"},
            {L"InternalName", program.internalName},
            {L"OriginalFilename", program.originalFilename},
        };
        for (const auto& s : strings) {
            INFO(narrow(s.key));
            CHECK(block.string(L"040904B0", s.key) == std::optional<std::wstring>(s.value));
        }
    }
}

TEST_CASE("each program file is the file its version block names")
{
    for (const Program& program : programs) {
        INFO(std::string(program.role));
        const std::wstring& file = fileOf(program);
        // Takes what follows the last slash of either kind. With no slash, find_last_of gives
        // npos, and npos + 1 wraps to 0, which keeps the whole name.
        CHECK(file.substr(file.find_last_of(L"\\/") + 1) == std::wstring(program.originalFilename));
    }
}

namespace {

#pragma pack(push, 2)
struct GroupHeader {
    WORD reserved, type, count;
};
// Packed to two bytes this is 14 bytes long, as stored in the resource; with default packing the
// DWORD would round it up to 16 and the entries after the first would be read from the wrong
// place.
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The callback captures nothing, as a plain function pointer requires, so the list travels through
// the context parameter. A type with no resources gives an empty list.
std::vector<std::wstring> resourceNames(HMODULE module, LPCWSTR type)
{
    std::vector<std::wstring> names;
    EnumResourceNamesW(
        module, type,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR context) -> BOOL {
            auto* list = reinterpret_cast<std::vector<std::wstring>*>(context);
            // A resource name is either a string or a small number carried in the pointer itself,
            // which must not be read as text. Number 1 is listed as #1.
            list->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    return names;
}

// The bytes belong to the loaded module and are valid only until FreeLibrary. A resource that is
// not found gives a null pointer and size 0.
std::pair<const BYTE*, DWORD> resource(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return {nullptr, 0};
    HGLOBAL loaded = LoadResource(module, found);
    return {static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(module, found)};
}

}  // namespace

TEST_CASE("each program file carries the one icon: 32 x 32 in 2 and in 16 colours, 16 x 16 in 16")
{
    // In the order in which the group must list its images, since the loop below compares them by
    // index.
    const struct {
        int size, colours, bits;
    } images[] = {{32, 2, 1}, {32, 16, 4}, {16, 16, 4}};

    for (const Program& program : programs) {
        INFO(std::string(program.role));
        // Opened as data, the program is mapped for its resources but none of its code runs.
        HMODULE module = LoadLibraryExW(fileOf(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        REQUIRE_MESSAGE(module != nullptr, "the program file cannot be loaded for its resources");

        CHECK(resourceNames(module, RT_GROUP_ICON) == std::vector<std::wstring>{L"#1"});
        CHECK(resourceNames(module, RT_ICON).size() == std::size(images));
        CHECK(resourceNames(module, RT_VERSION) == std::vector<std::wstring>{L"#1"});

        const auto [group, groupSize] = resource(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
        REQUIRE(group != nullptr);
        REQUIRE(groupSize >= sizeof(GroupHeader));
        GroupHeader header;
        std::memcpy(&header, group, sizeof header);
        CHECK(header.reserved == 0);
        CHECK(header.type == 1);  // an icon, not a cursor
        REQUIRE(header.count == std::size(images));
        // The three images make 6 + 3 * 14 = 48 bytes, with nothing after them. This also bounds
        // the copies in the loop.
        REQUIRE(groupSize == sizeof(GroupHeader) + header.count * sizeof(GroupEntry));

        for (std::size_t i = 0; i < std::size(images); ++i) {
            CAPTURE(i);
            GroupEntry entry;
            // Copied out, not read in place; the third entry, for instance, starts at 6 + 2 * 14 =
            // 34.
            std::memcpy(&entry, group + sizeof(GroupHeader) + i * sizeof(GroupEntry), sizeof entry);
            CHECK(entry.width == images[i].size);
            CHECK(entry.height == images[i].size);
            CHECK(entry.colours == images[i].colours);
            CHECK(entry.planes == 1);
            CHECK(entry.bits == images[i].bits);

            // The group holds only the number of each image, and the pixels are an RT_ICON
            // resource of their own under that number.
            const auto [image, imageSize] = resource(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
            REQUIRE(image != nullptr);
            CHECK(imageSize == entry.bytes);
            REQUIRE(imageSize >= sizeof(BITMAPINFOHEADER));
            BITMAPINFOHEADER info;
            std::memcpy(&info, image, sizeof info);
            // The colour bitmap and the mask stand one over the other: twice the icon's height.
            CHECK(info.biWidth == images[i].size);
            // For a 32 x 32 image the header says 64.
            CHECK(info.biHeight == 2 * images[i].size);
            CHECK(info.biBitCount == images[i].bits);

            // And the system makes an icon of that size from it.
            HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image), imageSize, TRUE, 0x00030000,
                                                  images[i].size, images[i].size, LR_DEFAULTCOLOR);
            REQUIRE(icon != nullptr);
            ICONINFO iconInfo{};
            // GetIconInfo creates new bitmaps that the caller has to delete, apart from the icon
            // itself.
            REQUIRE(GetIconInfo(icon, &iconInfo));
            BITMAP mask{};
            GetObjectW(iconInfo.hbmMask, sizeof mask, &mask);
            CHECK(mask.bmWidth == images[i].size);
            // A monochrome icon keeps its image in the mask's lower half.
            CHECK(mask.bmHeight == (iconInfo.hbmColor ? 1 : 2) * images[i].size);
            // The colour bitmap is null for a monochrome icon, which is also how the mask check
            // above tells the two kinds apart.
            if (iconInfo.hbmColor)
                DeleteObject(iconInfo.hbmColor);
            DeleteObject(iconInfo.hbmMask);
            DestroyIcon(icon);
        }
        // Comes after the last use of group and image, which point into the module.
        FreeLibrary(module);
    }
}

int wmain(int argc, wchar_t** argv)
{
    // The program files come first; whatever starts with a dash is for doctest.
    std::vector<std::string> options{"windows_version"};
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == L'-')
            options.push_back(narrow(argv[i]));
        else
            programFiles.push_back(tests::windowsPath(argv[i]));
    }
    // doctest takes char pointers as main does, with the program's name first. They point into the
    // strings of `options`, which must stay unchanged from here until the run is over.
    std::vector<char*> pointers;
    for (std::string& option : options)
        pointers.push_back(option.data());
    doctest::Context context(static_cast<int>(pointers.size()), pointers.data());
    return context.run();
}
