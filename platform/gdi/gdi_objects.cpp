/*
 * Hands out font and brush handles and looks up what they name. Created objects live in one shared
 * table from 0x100 up, while stock objects have fixed low handles and are built on demand without
 * entering the table. FindGdiObject serves both ranges, and the other lookups rest on it.
 * DeleteObject removes created objects, except those marked as owned by a class or the system,
 * which the leak count also leaves out.
 */
#include "platform/gdi/gdi_objects.h"

#include <cstring>
#include <map>
#include <set>

#include "platform/core/core_internal.h"
#include "platform/core/core.h"
#include "platform/core/test_hooks.h"
#include "platform/look/look.h"

namespace platform {

namespace {
struct GdiTable {
    // Map entries stay put when others come and go, so a pointer from FindGdiObject lasts until
    // its object is deleted or the table reset.
    std::map<HGDIOBJ, GdiObject> live;
    std::set<HGDIOBJ> deleted;
    HGDIOBJ next = 0x100;  // stock objects sit below
    int badDeletes = 0;
    std::map<int, HBRUSH> systemBrushes;  // by colour index
};
GdiTable& Table() {
    static GdiTable t;
    return t;
}

constexpr HGDIOBJ kStockBase = 0x10;

// Handles are given out in a circle from 0x100 to 0xFFFF, so a deleted one is not reused until the
// counter comes round again. The circle has 65280 values, fewer than the tries, so 0 means that
// every one is live.
HGDIOBJ Allocate(const GdiObject& obj) {
    GdiTable& t = Table();
    for (int tries = 0; tries < 0x10000; ++tries) {
        HGDIOBJ h = t.next;
        t.next = t.next == 0xFFFF ? 0x100 : t.next + 1;
        if (t.live.count(h)) continue;
        t.live[h] = obj;
        t.deleted.erase(h);
        return h;
    }
    return 0;
}

// An index with no case here keeps kind None, which callers take as no such object.
GdiObject StockObject(int index) {
    GdiObject o;
    o.stock = true;
    switch (index) {
        case WHITE_BRUSH: o.kind = GdiKind::Brush; o.color = RGB(255, 255, 255); break;
        case LTGRAY_BRUSH: o.kind = GdiKind::Brush; o.color = RGB(192, 192, 192); break;
        case GRAY_BRUSH: o.kind = GdiKind::Brush; o.color = RGB(128, 128, 128); break;
        case DKGRAY_BRUSH: o.kind = GdiKind::Brush; o.color = RGB(64, 64, 64); break;
        case BLACK_BRUSH: o.kind = GdiKind::Brush; o.color = RGB(0, 0, 0); break;
        case SYSTEM_FONT: o.kind = GdiKind::Font; o.font = SystemFont(); break;
        case SYSTEM_FIXED_FONT:
            // The system font's fixed-pitch sibling: its size, every character one width.
            o.kind = GdiKind::Font;
            o.font = SystemFont();
            o.font.lfPitchAndFamily = FIXED_PITCH;
            break;
        default: break;
    }
    return o;
}
}  // namespace

const LOGFONT& SystemFont() { return CurrentLook().SystemFont(); }

const GdiObject* FindGdiObject(HGDIOBJ handle) {
    static GdiObject stock[SYSTEM_FIXED_FONT + 1];
    if (handle >= kStockBase && handle <= kStockBase + SYSTEM_FIXED_FONT) {
        int index = handle - kStockBase;
        // Rebuilt at each lookup, so the stock fonts follow the current look. The slot is shared:
        // an earlier pointer to the same stock object sees the new contents.
        stock[index] = StockObject(index);
        return stock[index].kind == GdiKind::None ? nullptr : &stock[index];
    }
    auto it = Table().live.find(handle);
    return it == Table().live.end() ? nullptr : &it->second;
}

// A DC whose font has been deleted falls back to the system font here.
const LOGFONT& FontOf(HFONT font) {
    const GdiObject* o = FindGdiObject(font);
    return o && o->kind == GdiKind::Font ? o->font : SystemFont();
}

// Numbering restarts at 0x100, so handles kept from before a reset may name new objects.
void ResetGdi() { Table() = GdiTable{}; }

// From here on DeleteObject refuses the brush and LiveGdiObjects skips it. Stock handles are not
// in the table and are left alone.
void ClaimClassBrush(HBRUSH brush) {
    auto it = Table().live.find(brush);
    if (it != Table().live.end()) it->second.classOwned = true;
}

int LiveGdiObjects() {
    int n = 0;
    for (auto& [h, o] : Table().live)
        if (!o.classOwned) ++n;
    return n;
}

int GdiBadDeletes() { return Table().badDeletes; }

}  // namespace platform

using namespace platform;

HBRUSH CreateSolidBrush(COLORREF color) {
    GdiObject o;
    o.kind = GdiKind::Brush;
    o.color = color;
    return Allocate(o);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return 0;
    GdiObject o;
    o.kind = GdiKind::Font;
    o.font = *lf;
    // Ends the face name within its array even if the caller left it unterminated.
    o.font.lfFaceName[LF_FACESIZE - 1] = 0;
    return Allocate(o);
}

BOOL DeleteObject(HGDIOBJ obj) {
    if (obj == 0) return FALSE;
    GdiTable& t = Table();
    auto it = t.live.find(obj);
    if (it == t.live.end()) {
        // Stock objects may be deleted harmlessly; anything else is a fault in the caller.
        if (!(obj >= kStockBase && obj <= kStockBase + SYSTEM_FIXED_FONT)) ++t.badDeletes;
        return FALSE;
    }
    // Refused without counting as a bad delete.
    if (it->second.classOwned) return FALSE;
    t.live.erase(it);
    t.deleted.insert(obj);
    return TRUE;
}

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > SYSTEM_FIXED_FONT) return 0;
    if (StockObject(index).kind == GdiKind::None) return 0;
    return (HGDIOBJ)(kStockBase + index);
}

BOOL UnrealizeObject(HGDIOBJ obj) { return FindGdiObject(obj) != nullptr; }

// Copies the whole structure or nothing: a buffer that is too small gives 0, a larger one is
// filled only as far as the structure reaches.
int GetObject(HGDIOBJ obj, int size, void* out) {
    const GdiObject* o = FindGdiObject(obj);
    if (!o || !out) return 0;
    if (o->kind == GdiKind::Font && size >= (int)sizeof(LOGFONT)) {
        memcpy(out, &o->font, sizeof(LOGFONT));
        return sizeof(LOGFONT);
    }
    if (o->kind == GdiKind::Brush && size >= (int)sizeof(COLORREF)) {
        memcpy(out, &o->color, sizeof(COLORREF));
        return sizeof(COLORREF);
    }
    return 0;
}

// System colour brushes belong to the system: made once, never counted as leaks.
HBRUSH GetSysColorBrush(int index) {
    GdiTable& t = Table();
    auto it = t.systemBrushes.find(index);
    // When Allocate fails, a 0 is stored for the index; the live check rejects it, so the next
    // call tries again.
    if (it != t.systemBrushes.end() && t.live.count(it->second)) return it->second;
    GdiObject o;
    o.kind = GdiKind::Brush;
    o.color = GetSysColor(index);
    o.classOwned = true;
    HBRUSH h = Allocate(o);
    t.systemBrushes[index] = h;
    return h;
}
