// What an installation left on the system, read the way Windows reads it. Runs under Wine in the
// tests' prefix; prints UTF-8.
//   installed entries NAME    each uninstall entry whose DisplayName is NAME (machine-wide and
//                             the user's): "key<TAB>version<TAB>publisher<TAB>icon<TAB>location"
//   installed shortcut PATH   the target of the shortcut file (IShellLink), "target<TAB>folder"
//   installed value KEY NAME  a text value of a machine-wide key (HKEY_LOCAL_MACHINE\KEY)
// Exit status 0 when something was found, 2 when nothing was.
#include "win32/text.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <string>
#include <vector>

using gelitora::win32::narrow;
using gelitora::win32::widen;

namespace {

// Exit status when nothing was found.
constexpr int kMissing = 2;

// Writes the bytes straight to the stdout handle without conversion, so the UTF-8 from narrow
// arrives unchanged.
void print(const std::string &line)
{
    const std::string withEnd = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), withEnd.data(), static_cast<DWORD>(withEnd.size()),
              &written, nullptr);
}

// A missing value and a value of a non-text type both give an empty string, as does an empty text.
std::wstring value(HKEY key, const wchar_t *name)
{
    wchar_t data[1024] = {};
    // Leaves the last element of the zeroed buffer out of reach, so the text stays terminated even
    // if the stored value has no terminator.
    DWORD size = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE *>(data), &size)
            != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    return data;
}

// Searches the machine-wide list first, then the user's, and prints every matching entry; a root
// without an Uninstall key is skipped.
int entries(const std::wstring &name)
{
    int found = 0;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        HKEY uninstall = nullptr;
        if (RegOpenKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                          KEY_READ, &uninstall)
            != ERROR_SUCCESS)
            continue;
        wchar_t subkey[256];
        for (DWORD index = 0;; ++index) {
            // Reset on every pass because RegEnumKeyExW overwrites it with the length of the name
            // it returned.
            DWORD length = 256;
            // The first index that fails ends the walk.
            if (RegEnumKeyExW(uninstall, index, subkey, &length, nullptr, nullptr, nullptr, nullptr)
                != ERROR_SUCCESS)
                break;
            HKEY entry = nullptr;
            if (RegOpenKeyExW(uninstall, subkey, 0, KEY_READ, &entry) != ERROR_SUCCESS)
                continue;
            if (value(entry, L"DisplayName") == name) {
                ++found;
                print(narrow(subkey) + "\t" + narrow(value(entry, L"DisplayVersion")) + "\t"
                      + narrow(value(entry, L"Publisher")) + "\t"
                      + narrow(value(entry, L"DisplayIcon")) + "\t"
                      + narrow(value(entry, L"InstallLocation")));
            }
            RegCloseKey(entry);
        }
        RegCloseKey(uninstall);
    }
    return found ? 0 : kMissing;
}

int machineValue(const std::wstring &key, const std::wstring &name)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return kMissing;
    const std::wstring text = value(opened, name.c_str());
    RegCloseKey(opened);
    // An empty text counts as missing.
    if (text.empty())
        return kMissing;
    print(narrow(text));
    return 0;
}

// A path that does not exist gives 2, while a file that exists but cannot be loaded as a shortcut
// gives 1.
int shortcut(const std::wstring &path)
{
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return kMissing;
    CoInitialize(nullptr);
    IShellLinkW *link = nullptr;
    IPersistFile *file = nullptr;
    int status = 1;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))
        && SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
        wchar_t target[MAX_PATH] = {};
        wchar_t folder[MAX_PATH] = {};
        // SLGP_RAWPATH returns the stored target without expanding environment variables.
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetWorkingDirectory(folder, MAX_PATH);
        print(narrow(target) + "\t" + narrow(folder));
        status = 0;
    }
    // Interfaces are released in the reverse order of acquisition, and only those actually
    // obtained.
    if (file)
        file->Release();
    if (link)
        link->Release();
    CoUninitialize();
    return status;
}

} // namespace

// Exits with 1 after printing the usage line for any other arguments.
int wmain(int argc, wchar_t **argv)
{
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == L"entries")
        return entries(args[1]);
    if (args.size() == 2 && args[0] == L"shortcut")
        return shortcut(args[1]);
    if (args.size() == 3 && args[0] == L"value")
        return machineValue(args[1], args[2]);
    print("usage: installed entries NAME | shortcut PATH | value KEY NAME");
    return 1;
}
