/*
 * Gives a control its own spoken name and description. It subclasses the control, and on
 * WM_GETOBJECT for its client area it wraps the system's standard accessible object in
 * NamedAccessible. That object answers name and description itself and passes every other call on.
 * Once the message loop falls idle, the same texts are also set as annotations through one
 * IAccPropServices made on first use. The subclass owns its Names: at WM_NCDESTROY it clears any
 * annotations, removes itself and deletes them.
 */
#include "win32/accessible_names.h"
#include "win32/subclass.h"

#include "win32/late_system.h"
#include "win32/message_loop.h"
#include "win32/text.h"

// The GUIDs of annotations (IAccPropServices) are defined here; liboleacc has none of them.
#include <initguid.h>
#include <oleacc.h>

#include <iterator>
#include <string>

namespace gelitora::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 0x41; // any id of our own among the control's subclasses

// The texts for one control, owned by its subclass. An empty text leaves the system's own answer
// in place.
struct Names {
    std::wstring name;
    std::wstring description;
    // Set only once the idle-time annotation has run, so destruction clears annotations only where
    // some were set.
    bool annotated = false;
};

// Only the control itself is renamed; questions about its children pass through unchanged.
bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT giveText(const std::wstring &text, BSTR *out)
{
    if (!out)
        return E_POINTER;
    *out = late::allocString(text.data(), static_cast<UINT>(text.size()));
    // A failed string allocation is reported as E_OUTOFMEMORY.
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's accessible object for the control, with the names (and role) of our own. Every
// other question goes to the system's object unchanged.
class NamedAccessible final : public IAccessible
{
public:
    // Takes over one reference to system and releases it when its own count falls to zero.
    NamedAccessible(IAccessible *system, const Names &names)
        : m_system(system)
        , m_names(names)
    {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (!out)
            return E_POINTER;
        // These three interfaces return the wrapper, so name and description calls reach it and
        // are never routed round it.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch)
            || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        return m_system->QueryInterface(iid, out); // IOleWindow, IEnumVARIANT: the system's
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The last Release frees the system object first, then the wrapper.
        const ULONG left = InterlockedDecrement(&m_references);
        if (left == 0) {
            m_system->Release();
            delete this;
        }
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return m_system->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return m_system->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override
    {
        return m_system->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS *params, VARIANT *result, EXCEPINFO *exception,
                                     UINT *argument) override
    {
        return m_system->Invoke(id, iid, locale, flags, params, result, exception, argument);
    }

    // IAccessible: ours
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        // Answers only for the control itself and only with a non-empty name; anything else is the
        // system's answer.
        if (isSelf(child) && !m_names.name.empty())
            return giveText(m_names.name, name);
        return m_system->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (isSelf(child) && !m_names.description.empty())
            return giveText(m_names.description, description);
        return m_system->get_accDescription(child, description);
    }

    // IAccessible: the system's
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        return m_system->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        return m_system->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        return m_system->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **out) override
    {
        return m_system->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return m_system->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        return m_system->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return m_system->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override
    {
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return m_system->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        return m_system->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        return m_system->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return m_system->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return m_system->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height,
                                          VARIANT child) override
    {
        return m_system->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        return m_system->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *child) override
    {
        return m_system->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return m_system->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return m_system->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_system->put_accValue(child, value);
    }

private:
    // Private, so the wrapper is only ever deleted by its last Release.
    ~NamedAccessible() = default;

    IAccessible *m_system;
    const Names m_names; // a copy: a screen reader may keep the object past the control
    // Starts at one: the reference held by whoever created it.
    LONG m_references = 1;
};

// Both properties annotate() may set, cleared together.
constexpr MSAAPROPID kAnnotated[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};

// One annotation service for the run, made when first needed (never, if no control has a name).
IAccPropServices *annotations()
{
    // Made once, on first call. If COM cannot start or the service cannot be made, the null result
    // is kept for the rest of the run and not retried.
    static IAccPropServices *const services = []() -> IAccPropServices * {
        if (!late::startCom())
            return nullptr;
        IAccPropServices *made = nullptr;
        if (FAILED(late::createInstance(CLSID_AccPropServices, IID_IAccPropServices,
                                        reinterpret_cast<void **>(&made))))
            return nullptr;
        return made;
    }();
    return services;
}

// UI Automation clients (Narrator) may read a standard control through their own proxies instead
// of WM_GETOBJECT; those take the same names from annotations. Wine has no annotations: there
// this does nothing.
void annotate(HWND control, const Names &names)
{
    IAccPropServices *services = annotations();
    if (!services)
        return;
    // The same object and child, the control's client area itself, that the WM_GETOBJECT branch
    // answers for.
    const auto self = static_cast<DWORD>(CHILDID_SELF);
    const auto client = static_cast<DWORD>(OBJID_CLIENT);
    if (!names.name.empty())
        services->SetHwndPropStr(control, client, self, PROPID_ACC_NAME, names.name.c_str());
    if (!names.description.empty())
        services->SetHwndPropStr(control, client, self, PROPID_ACC_DESCRIPTION,
                                 names.description.c_str());
}

void clearAnnotations(HWND control)
{
    IAccPropServices *services = annotations();
    if (!services)
        return;
    // Clears both properties, even where only one was set.
    services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT),
                             static_cast<DWORD>(CHILDID_SELF), kAnnotated,
                             static_cast<int>(std::size(kAnnotated)));
}

LRESULT CALLBACK answer(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                        DWORD_PTR data)
{
    // The Names pointer given to setSubclass in setAccessibleNames.
    auto *names = reinterpret_cast<Names *>(data);
    // The object id sits in the low 32 bits of lParam; the cast compares it as the signed id
    // OBJID_CLIENT is, whatever the width of LPARAM.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible *system = nullptr;
        // If the system object cannot be made, the message falls through and the control answers
        // as it would without names.
        if (SUCCEEDED(late::createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                      reinterpret_cast<void **>(&system)))) {
            auto *named = new NamedAccessible(system, *names);
            const LRESULT given = late::lresultFromObject(__uuidof(IAccessible), wParam, named);
            // The wrapper's first reference is dropped here once lresultFromObject has handed the
            // object over, so from then on it lives only as long as the client keeps it.
            named->Release();
            return given;
        }
    } else if (message == WM_NCDESTROY) {
        // Checked first so that a control never annotated does not start COM on its way out.
        if (names->annotated)
            clearAnnotations(control);
        removeSubclass(control, &answer, kSubclassId);
        // Deleted last, after its final use; the idle-time task checks the subclass data before
        // touching it.
        delete names;
    }
    return defSubclass(control, message, wParam, lParam);
}

} // namespace

void setAccessibleNames(HWND control, std::string_view name, std::string_view description)
{
    // With neither text, the control keeps the system's accessible object untouched.
    if (name.empty() && description.empty())
        return;
    // Owned by the subclass from here on and deleted at WM_NCDESTROY.
    auto *names = new Names{widen(name), widen(description)};
    setSubclass(control, &answer, kSubclassId, reinterpret_cast<DWORD_PTR>(names));
    // Annotating starts COM, which would hold back the first frame; a screen reader that asks
    // before then is answered through WM_GETOBJECT.
    whenIdle([control, names] {
        // Goes on only if the control still exists and still carries this call's Names, since
        // WM_NCDESTROY deletes them.
        if (!IsWindow(control)
            || getSubclass(control, &answer, kSubclassId) != reinterpret_cast<DWORD_PTR>(names))
            return; // the control went before the loop fell idle
        annotate(control, *names);
        // Lets WM_NCDESTROY know there are annotations to clear.
        names->annotated = true;
    });
}

} // namespace gelitora::win32
