#include "win32/subclass.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace gelitora::win32 {

namespace {

struct Link {
    SubclassHandler handler;
    UINT_PTR id;
    DWORD_PTR data;
    bool removed = false; // taken out while a message ran through the chain
};

struct Chain {
    WNDPROC original = nullptr;
    std::vector<Link> links; // oldest first
    int running = 0;         // messages of this control under way (they nest)
    bool destroyed = false;
};

// A message under way: the chain it runs through and how far down it has got.
struct Frame {
    HWND control;
    Chain *chain;
    std::size_t next; // links[next - 1] is the next handler to run
};

// The program's windows live on one thread: no lock.
std::unordered_map<HWND, std::unique_ptr<Chain>> &chains()
{
    static std::unordered_map<HWND, std::unique_ptr<Chain>> all;
    return all;
}

std::vector<Frame> &frames()
{
    static std::vector<Frame> all;
    return all;
}

Chain *chainOf(HWND control)
{
    const auto found = chains().find(control);
    return found == chains().end() ? nullptr : found->second.get();
}

Link *linkOf(Chain &chain, SubclassHandler handler, UINT_PTR id)
{
    for (Link &link : chain.links)
        if (link.handler == handler && link.id == id && !link.removed)
            return &link;
    return nullptr;
}

LRESULT CALLBACK throughChain(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    Chain *chain = chainOf(control);
    if (!chain)
        return DefWindowProcW(control, message, wParam, lParam);
    ++chain->running;
    frames().push_back({control, chain, chain->links.size()});
    const LRESULT result = defSubclass(control, message, wParam, lParam);
    frames().pop_back();
    --chain->running;
    if (message == WM_NCDESTROY)
        chain->destroyed = true;
    if (chain->running == 0) {
        if (chain->destroyed) {
            chains().erase(control);
        } else {
            std::erase_if(chain->links, [](const Link &link) { return link.removed; });
        }
    }
    return result;
}

} // namespace

void setSubclass(HWND control, SubclassHandler handler, UINT_PTR id, DWORD_PTR data)
{
    if (Chain *chain = chainOf(control)) {
        if (Link *link = linkOf(*chain, handler, id))
            link->data = data;
        else
            chain->links.push_back({handler, id, data});
        return;
    }
    auto chain = std::make_unique<Chain>();
    chain->links.push_back({handler, id, data});
    chain->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&throughChain)));
    if (chain->original)
        chains().emplace(control, std::move(chain));
}

std::optional<DWORD_PTR> getSubclass(HWND control, SubclassHandler handler, UINT_PTR id)
{
    Chain *chain = chainOf(control);
    const Link *link = chain ? linkOf(*chain, handler, id) : nullptr;
    return link ? std::optional<DWORD_PTR>(link->data) : std::nullopt;
}

void removeSubclass(HWND control, SubclassHandler handler, UINT_PTR id)
{
    Chain *chain = chainOf(control);
    Link *link = chain ? linkOf(*chain, handler, id) : nullptr;
    if (!link)
        return;
    // Messages under way may still count on its place in the list; it goes when they are done.
    if (chain->running > 0)
        link->removed = true;
    else
        chain->links.erase(chain->links.begin() + (link - chain->links.data()));
}

LRESULT defSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The innermost message under way for this control.
    auto &stack = frames();
    for (std::size_t at = stack.size(); at-- > 0;) {
        if (stack[at].control != control)
            continue;
        Chain *chain = stack[at].chain;
        while (stack[at].next > 0) {
            const Link link = chain->links[--stack[at].next]; // a copy: the list may grow
            if (!link.removed)
                return link.handler(control, message, wParam, lParam, link.id, link.data);
        }
        return CallWindowProcW(chain->original, control, message, wParam, lParam);
    }
    // Called outside any message of the control's: straight to its own procedure.
    if (Chain *chain = chainOf(control))
        return CallWindowProcW(chain->original, control, message, wParam, lParam);
    return DefWindowProcW(control, message, wParam, lParam);
}

} // namespace gelitora::win32
