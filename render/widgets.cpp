// The widgets every menu screen is built from: the tiled frame background,
// the panel, titles, word-wrapped text, items, the highlight bar, soft keys,
// scroll arrows, the time formatter and a few one-off shapes.
#include "game/game.h"
#include "game/plover_midlet.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

// Two layouts of 6 columns x 12 rows: index row + 72 * layout + 12 * column.
// -1 is a black cell; 9 and above are pieces 0..8 mirrored from the right.
const Arr<int8_t> frameLayouts{
    // Layout 0.
    0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 3, 5,            //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5,  //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4, 5,  //
    9, 9, 9, 9, 10, 11, 11, 11, 11, 11, 12, 5,     //
    // Layout 1.
    0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 3, 5,              //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 7, 8,    //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 6, -1,   //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 6, -1,   //
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 16, 17,  //
    9, 9, 9, 9, 10, 11, 11, 11, 11, 11, 12, 5,       //
};

// Corner k is the pair at indexes 2k and 2k + 1. paintWeaponOctagon joins neighbours in this
// order, so both tables must list their corners in the same sense around the shape.
const Arr<int8_t> octagonOuter{0, 26, 0, 10, 10, 0, 26, 0, 36, 10, 36, 26, 26, 36, 10, 36};
const Arr<int8_t> octagonInner{3, 26, 3, 10, 10, 3, 26, 3, 33, 10, 33, 26, 26, 33, 10, 33};

// The units of a text; a null String reads as "null".
Arr<char16_t> unitsOf(const String& s) {
    const String t(s.text());
    return t.getChars(0, t.length());
}

}  // namespace

void Game::clearCanvas(Graphics& g) {
    // The clip is widened first because an earlier painter may have left a narrow one, as the
    // pause menu's ticker does; otherwise the fill would miss the rest.
    g.setClip(0, 0, canvasWidth, canvasHeight);
    g.setColor(0xFF000000);
    g.fillRect(0, 0, 240, 320);
}

void Game::paintFramedBackground(Graphics& g, int32_t layout) {
    clearCanvas(g);
    for (int32_t i = 0; i <= 11; ++i) {
        // The 42 by 28 cells span x -6..246 and y -16..320, so the grid hangs over the left, right
        // and top edges and leaves no gap.
        const int32_t y = -16 + 28 * i;
        for (int32_t j = 0; j <= 5; ++j) {
            const int32_t x = -6 + 42 * j;
            // Layout 1, column 4, row 10 reads index 10 + 72 + 48 = 130. Its value 16 means piece
            // 7 mirrored, anchored at the cell's right edge, x 204.
            const int32_t v = frameLayouts.at(i + 72 * layout + 12 * j);
            if (v < 0) {
                g.setColor(0xFF000000);
                g.fillRect(x, y, 42, 28);
            } else if (v < 9) {
                drawSprite(backgroundFrames.at(v), g, x, y, 0);
            } else {
                // Mirrored about the cell's right edge, so it covers the same cell.
                drawSprite(backgroundFrames.at(v - 9), g, x + 42, y, 2);
            }
        }
    }
    g.setClip(0, 0, canvasWidth, canvasHeight);
}

// Returns the y below the title, or 0 when title is -1. The title comes last, so its red colour
// and font stay set and body text has to choose its own.
int32_t Game::paintPanel(Graphics& g, int32_t title) {
    paintFramedBackground(g, 0);
    g.setColor(0xFF8B1200);
    setFont(redFont);
    g.fillRect(((240 - panelWidth) >> 1) + 3, 156, panelWidth - 6, panelHeight - 11);
    // Each border piece carries its own offset from the panel's corner.
    for (int32_t k = 0; k <= 27; ++k) drawSprite(panelFrames.at(k), g, ((240 - panelWidth) >> 1) - 5, 149, 0);
    if (title != -1) return paintTitle(g, title);
    return 0;
}

void Game::repaintPanelBody(Graphics& g) {
    g.setColor(0xFF8B1200);
    // Uses fixed numbers where paintPanel works from panelWidth and panelHeight, so a change of
    // panel size has to be carried over here.
    g.fillRect(30, 156, 181, 114);
    for (int32_t k = 0; k <= 27; ++k) drawSprite(panelFrames.at(k), g, 22, 149, 0);
    g.setColor(0xFFFFFFFF);
}

int32_t Game::paintTitle(Graphics& g, int32_t textId) {
    g.setColor(0xFFDF0000);
    setFont(redFont);
    // Long titles wrap between x 40 and 200, so callers place what follows by the returned y, not
    // by a fixed one.
    return drawWrappedMargins(g, getText(textId), 5, TOP | HCENTER);
}

// Fills each line with as many words as fit between x1 and x2 and returns the y below the last
// line. An empty text still takes one line, which paintMenuItem relies on for a selected row.
int32_t Game::drawWrapped(Graphics& g, const String& s, int32_t x1, int32_t y, int32_t anchor, int32_t x2) {
    const Arr<char16_t> chars = unitsOf(s);
    const int32_t n = chars.length;
    const int32_t cx = (x1 + x2) >> 1;
    // A centred line is anchored at the midpoint of the margins, other lines at the left margin.
    const int32_t x = (anchor & HCENTER) != 0 ? cx : x1;
    const int32_t lh = fontHeight();
    int32_t lineStart = 0;
    int32_t pos = 0;
    int32_t pen = x1;
    for (;;) {
        // A word runs up to and including the space that ends it.
        int32_t i = pos;
        int32_t w = 0;
        while (i < n) {
            const char16_t c = chars.at(i);
            i += 1;
            w += charWidth(c);
            if (c == 32) break;
        }
        pen += w;
        // With margins 40 and 200 and words 70, 60 and 50 wide, pen goes 110, 170, 220, so the
        // third word wraps. A word too wide for any line is drawn whole past the margin; moving it
        // down again would repeat forever.
        if (pen > x2) {
            // The word starts the next line, unless it is alone on this one.
            if (pos != lineStart) i = pos;
            drawChars(g, chars, lineStart, i - lineStart, x, y, anchor);
            y += lh;
            // Scanning resumes at i, so a word pushed down is measured again from the left margin.
            lineStart = i;
            pen = x1;
        } else if (i == n) {
            drawChars(g, chars, lineStart, n - lineStart, x, y, anchor);
            y += lh;
            lineStart = n;
            pen = x1;
        }
        if (i >= n) return y;
        pos = i;
    }
}

int32_t Game::drawWrappedFull(Graphics& g, const String& s, int32_t y, int32_t anchor) {
    return drawWrapped(g, s, 0, y, anchor, 240);
}

int32_t Game::drawWrappedMargins(Graphics& g, const String& s, int32_t y, int32_t anchor) {
    if ((anchor & HCENTER) != 0) return drawWrapped(g, s, 40, y, anchor, 200);
    return drawWrapped(g, s, 21, y, anchor, 219);
}

int32_t Game::paintMenuItem(Graphics& g, const String& s, int32_t y, bool selected, int32_t rgb) {
    // rgb comes without alpha, so full opacity is added. A colour not matched below leaves the
    // current font in place.
    g.setColor(selected ? 0xFF800000 : (static_cast<uint32_t>(rgb) | 0xFF000000));
    String text = s;
    if (selected) {
        setFont(blackFont);
        // The label is handed to paintHighlightBar and an empty text is drawn instead, so a
        // selected row advances y by one line.
        selectedText = s;
        text = String(u"");  // the highlight bar shows it
    } else if (rgb == 0) {
        setFont(blackFont);
    } else if (rgb == 0x990000 || rgb == 0xDF0000) {
        setFont(redFont);
    } else if (rgb == 0xFFFFFF) {
        setFont(whiteFont);
    }
    return drawWrappedFull(g, text, y, TOP | HCENTER);
}

// Unlike paintMenuItem, a selected row is still drawn here, in black, so it works without a bar.
// It replaces selectedText all the same.
int32_t Game::paintListItem(Graphics& g, const String& s, int32_t y, bool selected) {
    g.setColor(0xFFFFFFFF);
    setFont(whiteFont);
    if (selected) {
        selectedText = s;
        setFont(blackFont);
    }
    return drawWrappedFull(g, s, y, TOP | HCENTER);
}

int32_t Game::paintValueItem(Graphics& g, int32_t textId, int32_t value, int32_t y, bool selected) {
    return paintMenuItem(g, String::format(getText(textId), value, String()), y, selected, 0xFFFFFF);
}

int32_t Game::paintSlotItem(Graphics& g, const String& s, int32_t y, bool selected, int32_t rgb) {
    // rgb colours the selected row here, while an unselected one is set to red; in paintMenuItem
    // rgb belongs to the unselected row.
    g.setColor(selected ? (static_cast<uint32_t>(rgb) | 0xFF000000) : 0xFFDF0000);
    String text = s;
    if (selected) {
        setFont(rgb == 0xFFFFFF ? whiteFont : blackFont);
        selectedText = s;
        text = String(u"");
    } else {
        setFont(rgb == 0xDF0000 ? redFont : whiteFont);
    }
    return drawWrappedFull(g, text, y, TOP | HCENTER);
}

int32_t Game::paintSaveSlot(Graphics& g, int32_t slot, int32_t y, bool selected) {
    // Slots count from 0 and are shown from 1. A used slot also shows its play time, while an
    // empty one gets the other row style.
    if (PloverMIDlet::slotUsed.at(slot) != 0) {
        const String text = String::format(getText(37), slot + 1, formatTime(PloverMIDlet::slotPlayTime.at(slot)));
        return paintMenuItem(g, text, y, selected, 0xFFFFFF);
    }
    return paintSlotItem(g, getText(36) + String::valueOf(slot + 1), y, selected, 0xFFFFFF);
}

int32_t Game::paintPriceLines(Graphics& g, int32_t textId, int32_t y) {
    const int32_t y1 = paintListItem(g, getText(textId), y, true);
    return paintValueItem(g, 61, bolts, y1, false);
}

// Draws the label that the last selected row left in selectedText, so it has to run after the
// rows.
void Game::paintHighlightBar(Graphics& g, int32_t y) {
    const Sprite* bar = highlightFrames.at(0);
    const int32_t w = bar->width;
    const int32_t h = bar->height;
    const int32_t top = y - (h >> 1) + 3;
    g.setClip(120 - w, top, 2 * w, h);
    drawSprite(bar, g, 120 - w, top, 0);
    // The sprite is half a bar, and its mirrored copy forms the right half. With a width of 100
    // the bar spans 20..220.
    drawSprite(bar, g, 120 + w, top, 2);
    const int32_t f = 2 * w - 6;
    // The text window is 3 pixels narrower on each side, so a sliding label doesn't run over the
    // bar's ends.
    g.setClip(123 - w, top, f, h);
    g.setColor(0xFF800000);
    setFont(blackFont);
    const int32_t offset = scrollOffset(selectedText, f);
    drawSubstring(g, selectedText, 0, selectedText.length(), 123 - w + offset, y - 1, TOP | LEFT);
    g.setClip(0, 0, canvasWidth, canvasHeight);
}

int32_t Game::scrollOffset(const String& text, int32_t inner) {
    const int32_t g = substringWidth(text, 0, text.length());
    // A label that fits is centred: 150 wide in 194 gives an offset of 22.
    if (g <= inner) return (inner - g) >> 1;
    // Too wide: it slides from one end to the other with the blink timer.
    int32_t l = frontBlinkTimer - 1000;
    if (l < 0) l = 0;
    if (l > 2000) l = 2000;
    // The clamped timer holds the label still up to 1000 and from 3000 on. A label 294 wide in 194
    // has an offset of -50 at 2000; frontBlink picks the direction.
    return (inner - g) * (frontBlink == 0 ? l : 2000 - l) / 2000;
}

void Game::paintSoftKey(Graphics& g, int32_t textId, bool left) {
    const Arr<char16_t> chars = unitsOf(getText(textId));
    const int32_t n = chars.length;
    const int32_t d = charWidth(u'.');
    int32_t width = d;
    int32_t count = 0;
    for (int32_t k = 0;; ++k) {
        if (k == n) {
            count = n;
            width -= d;
            break;
        }
        // width already includes one dot. With a dot of 4 and letters of 10, twelve letters reach
        // 124 and a thirteenth would pass 125, so it becomes the dot. A text that fits gives the
        // dot's width back after the last letter.
        const int32_t nw = width + charWidth(chars.at(k));
        if (nw <= 125) {
            width = nw;
            continue;
        }
        // The dot's width was kept in reserve for this.
        chars.at(k) = u'.';
        count = k + 1;
        break;
    }
    setFont(redFont);
    const int32_t lh = fontHeight();
    // The right key ends at x 239 whatever its length, which is why its exact width is needed.
    drawChars(g, chars, 0, count, left ? 2 : 239 - width, 322 - lh / 2 - lh, TOP | LEFT);
}

void Game::paintScrollArrow(Graphics& g, int32_t baseY, int32_t tipY) {
    // The base runs from x 210 to 220; a tipY greater than baseY points the arrow down. The
    // outline follows the fill so that it stays visible.
    g.fillTriangle(220, baseY, 210, baseY, 215, tipY, 0xFF8830);
    g.drawTriangle(220, baseY, 210, baseY, 215, tipY, 0xBF580A);
}

void Game::paintVendorCounter(Graphics& g, int32_t a, int32_t b) {
    const String text = String::format(getText(41), a, String::valueOf(b));
    g.setColor(0xFFDF0000);
    setFont(redFont);
    const int32_t lh = lineHeight;
    drawWrappedFull(g, text, 323 - (lh >> 1) - lh, TOP | HCENTER);
}

void Game::paintWeaponOctagon(Graphics& g, int32_t x, int32_t y) {
    g.setColor(0xFFEEEE12);
    auto edge = [&](const Arr<int8_t>& p, int32_t a, int32_t b) {
        g.drawLine(x + p.at(2 * a), y + p.at(2 * a + 1), x + p.at(2 * b), y + p.at(2 * b + 1));
    };
    // The loop draws seven sides of each outline, and the two calls after it close them from
    // corner 7 back to 0.
    for (int32_t k = 0; k <= 6; ++k) {
        edge(octagonOuter, k, k + 1);
        edge(octagonInner, k, k + 1);
    }
    edge(octagonOuter, 7, 0);
    edge(octagonInner, 7, 0);
}

// Takes milliseconds and drops the fraction of a second: 3725000 gives 1 hour, 62 - 60 = 2 minutes
// and 3725 - 3720 = 5 seconds, shown as 1:02:05. Hours are not padded.
String Game::formatTime(int32_t m) {
    const int32_t h = m / 3600000;
    const int32_t min = m / 60000 - h * 60;
    const int32_t s = m / 1000 - (m / 60000) * 60;
    return String::valueOf(h) + String(min > 9 ? u":" : u":0") + String::valueOf(min) + String(s > 9 ? u":" : u":0") +
           String::valueOf(s);
}

int32_t Game::countSecretsTaken() {
    if (secretBitCount < 2) return 0;
    int32_t count = 0;
    // Looks at the lower half of the bit count: 20 bits means 0 to 9. A clear bit counts as taken,
    // so an all-zero secretItems yields the full number.
    for (int32_t b = 0; b <= (secretBitCount >> 1) - 1; ++b) {
        if ((secretItems & (1 << (b & 31))) == 0) count += 1;
    }
    return count;
}

}  // namespace tn
