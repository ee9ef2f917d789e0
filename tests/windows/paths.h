// Paths that CTest gives the Windows test programs the Linux way, as the programs name them under
// Wine: the drive Z: of a prefix is the Linux root.
#pragma once

#include <string>

namespace tests {

inline std::wstring windowsPath(std::wstring path)
{
    if (!path.empty() && path.front() == L'/')
        path.insert(0, L"Z:");
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

}  // namespace tests
