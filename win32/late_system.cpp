#include "win32/late_system.h"

#include <string>

namespace gelitora::win32::late {

namespace {

// A library of the system folder only: a DLL of the same name beside the program or in the
// current folder is never loaded in its place.
HMODULE systemLibrary(const wchar_t *name)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += name;
    return LoadLibraryW(path.c_str()); // kept for the rest of the run
}

// The function `name` of a system library, typed as the caller declares it; nullptr when the
// library or the function is missing. Each (library, function) pair is looked up once.
template <typename Function>
Function *lookUp(const wchar_t *library, const char *name)
{
    HMODULE module = systemLibrary(library);
    if (!module)
        return nullptr;
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<Function *>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

bool startCom()
{
    using Initialize = HRESULT WINAPI(void *, DWORD);
    static const HRESULT started = [] {
        Initialize *initialize = lookUp<Initialize>(L"ole32.dll", "CoInitializeEx");
        return initialize ? initialize(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
    }();
    return SUCCEEDED(started) || started == RPC_E_CHANGED_MODE;
}

HRESULT createInstance(REFCLSID type, REFIID iid, void **out)
{
    using Create = HRESULT WINAPI(REFCLSID, IUnknown *, DWORD, REFIID, void **);
    static Create *const create = lookUp<Create>(L"ole32.dll", "CoCreateInstance");
    if (!create) {
        *out = nullptr;
        return E_FAIL;
    }
    return create(type, nullptr, CLSCTX_INPROC_SERVER, iid, out);
}

BSTR allocString(const wchar_t *text, UINT length)
{
    using Allocate = BSTR WINAPI(const OLECHAR *, UINT);
    static Allocate *const allocate = lookUp<Allocate>(L"oleaut32.dll", "SysAllocStringLen");
    return allocate ? allocate(text, length) : nullptr;
}

HRESULT createStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void **out)
{
    using Create = HRESULT WINAPI(HWND, LONG, REFIID, void **);
    static Create *const create = lookUp<Create>(L"oleacc.dll", "CreateStdAccessibleObject");
    if (!create) {
        *out = nullptr;
        return E_FAIL;
    }
    return create(window, objectId, iid, out);
}

LRESULT lresultFromObject(REFIID iid, WPARAM wParam, IUnknown *object)
{
    using Give = LRESULT WINAPI(REFIID, WPARAM, IUnknown *);
    static Give *const give = lookUp<Give>(L"oleacc.dll", "LresultFromObject");
    return give ? give(iid, wParam, object) : 0;
}

} // namespace gelitora::win32::late
