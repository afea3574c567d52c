// The front end's screens: the title scene and its menu, the options, the
// save-slot lists and confirmations, the help pages with their scrolling
// text and live demonstration, the information pages and the completion-code
// screens.
#include "audio/sound_manager.h"
#include "game/constants.h"
#include "game/game.h"
#include "game/host_display.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

// Paints the front-end screen that frontScreen selects, with paintFrontEnd choosing one painter
// per call. The painters work from top to bottom: a text call returns the y below what it drew,
// and that y places the next item. menuCursor is the selected row on menus but the page number on
// the help and information pages. Menus store the top of each row in itemY and finish with the
// highlight bar at the selected one. The scrolling help text is laid out by setupTextBox when the
// page changes and drawn from the stored lines by paintTextBox.
constexpr int32_t kRed = 0xDF0000;
// These colours carry no alpha. paintMarginItem compares the bare value to pick a font and adds
// the opaque alpha itself.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kCentred = TOP | HCENTER;

// Characters first .. last of a text, inclusive; an end before the start or
// outside the text throws as a substring would.
String textRange(const String& s, int32_t first, int32_t last) {
    // Both ends count, so 3 to 5 is three characters, and a last of first - 1 gives an empty
    // string.
    const int32_t count = last - first + 1;
    const Arr<char16_t> chars = s.getChars(first, count);
    return String(std::u16string(chars.raw(), static_cast<size_t>(count)));
}

}  // namespace

void Game::paintFrontEnd(Graphics& g) {
    switch (frontScreen) {
        case 1:
            paintTitleMenu(g);
            break;
        case 2:
            paintOptionsScreen(g);
            break;
        case 4:
        case 6:
        case 11:
            paintSlotList(g);
            break;
        case 5:
            paintHelpPage(g);
            break;
        case 7:
        case 9:
            paintConfirmation(g);
            break;
        case 8:
            paintInformationPage(g);
            break;
        case 15:
        case 17:
            paintCodeScreen(g);
            break;
        case 16:
            paintCodeNotice(g);
            break;
        case 19:
        case 20:
            paintNameScreen(g);
            break;
        // A number without a case draws nothing.
        default:
            break;
    }
}

void Game::paintTitleMenu(Graphics& g) {
    paintFramedBackground(g, 0);
    // The title scene is painted with a fixed camera of 0 and -4, and the menu goes over it.
    paintPlayer(g, 0, -4);
    for (int32_t s = 0; s <= 3; ++s) {
        Enemy* e = enemies.at(s);
        e->paintEnemy(*this, g, e->frameHint, 0, -4);
    }
    // The logo and menu need the whole canvas, whatever clip the actors have left.
    g.setClip(0, 0, canvasWidth, canvasHeight);
    g.drawImage(titleLogo, screenCentreX, 4, kCentred);
    static constexpr int32_t texts[7] = {2, 3, 363, 4, 5, 6, 7};
    // Fix: a missing logo is a gap of height 0, not a null read.
    int32_t y = (titleLogo != nullptr ? titleLogo->height : 0) + (lineHeight >> 1) + 10;
    // With a logo 40 high and a line height of 12 the first row starts at 40 + 6 + 10 = 56. Each y
    // is stored before the row is painted, because the call moves y on to the next row.
    for (int32_t k = 0; k < 7; ++k) {
        itemY.at(k) = y;
        y = paintMenuItem(g, getText(texts[k]), y, menuCursor == k, kRed) + 6;
    }
    paintSoftKey(g, 8, true);
    paintSoftKey(g, 7, false);
    paintHighlightBar(g, itemY.at(menuCursor));
}

void Game::paintOptionsScreen(Graphics& g) {
    paintPanel(g, 32);
    // Without a sound manager the stored setting decides which label is shown.
    const bool soundOn = soundManager ? soundManager->isSoundEnabled() : soundEnabled;
    int32_t y = 154;
    itemY.at(0) = y;
    y = paintMenuItem(g, getText(soundOn ? 33 : 34), y, menuCursor == 0, kWhite) + 6;
    // Rows 1 to 4 take the host's labels 0 to 3. Row 0 is the sound and row 5 the last entry, so
    // the cursor must stay within 0 to 5.
    for (int32_t k = 1; k <= 4; ++k) {
        itemY.at(k) = y;
        y = paintMenuItem(g, displayOptions().displayOptionLabel(k - 1), y, menuCursor == k, kWhite) + 6;
    }
    itemY.at(5) = y;
    paintMenuItem(g, getText(38), y, menuCursor == 5, kWhite);
    paintSoftKey(g, 8, true);
    paintSoftKey(g, 9, false);
    paintHighlightBar(g, itemY.at(menuCursor));
}

void Game::paintSlotList(Graphics& g) {
    // Three screens share this list of three slots and differ only in the panel's text and, for
    // screen 11, in starting four pixels lower.
    paintPanel(g, frontScreen == 4 ? 3 : frontScreen == 6 ? 38 : 313);
    int32_t y = frontScreen == 11 ? 180 : 176;
    for (int32_t k = 0; k < 3; ++k) {
        itemY.at(k) = y;
        y = paintSaveSlot(g, k, y, menuCursor == k) + 6;
    }
    paintSoftKey(g, 8, true);
    paintSoftKey(g, 9, false);
    paintHighlightBar(g, itemY.at(menuCursor));
}

void Game::paintConfirmation(Graphics& g) {
    // Screen 7 asks for a panel with -1 and wraps its own text from the top, centred between x =
    // 42 and 198; the other screen hands its text to the panel.
    if (frontScreen == 7) {
        paintPanel(g, -1);
        g.setColor(0xFFDF0000);
        setFont(redFont);
        drawWrapped(g, getText(39), 42, 5, kCentred, 198);
    } else {
        paintPanel(g, 40);
    }
    // The answers start at 176 however long the question is. Their order fixes what the cursor
    // means: 0 is text 12 and 1 is text 11.
    itemY.at(0) = 176;
    const int32_t y = paintMenuItem(g, getText(12), 176, menuCursor == 0, kWhite) + 6;
    itemY.at(1) = y;
    paintMenuItem(g, getText(11), y, menuCursor == 1, kWhite);
    paintSoftKey(g, 8, true);
    paintSoftKey(g, 9, false);
    paintHighlightBar(g, itemY.at(menuCursor));
}

// Fourteen pages share this painter: 0 to 2 show the scrolling text box, 3 to 10 a text with the
// live demonstration, 11 to 13 a crate's picture with its text.
void Game::paintHelpPage(Graphics& g) {
    const int32_t p = menuCursor;
    const int32_t lh = lineHeight;
    paintPanel(g, 5);
    paintMenuItem(g, getText(p <= 2 ? 81 : p <= 10 ? 292 : 301), lh + 7, false, kRed);
    setFont(whiteFont);
    const int32_t x0 = screenCentreX - (panelWidth >> 1);
    const int32_t y0 = lh + 149;
    // The layout runs only when the page changes. It sets the scroll back to the top, so running
    // it on each frame would undo the player's scrolling.
    if (p != helpPageShown) {
        helpPageShown = p;
        static const Arr<int32_t> pageTexts[3] = {{82, 83, 84, 85}, {288, 289, 86}, {87, 88, 290}};
        if (p <= 2) {
            // Clearing the lowest bit makes the width match the halved panel width used for x0. A
            // panel of 201 gives 200 - 48 = 152, which leaves room at the right for the scroll bar
            // that paintTextBox draws outside the box.
            setupTextBox(pageTexts[p], x0, y0, (panelWidth & ~1) - 48, 93, 30);
        } else {
            textBoxLines = Arr<String>();
            textBoxLineCount = 0;
            // Fix: the scroll goes with the lines, or a later failed layout leaves the box scrolled into nothing.
            textBoxTop = 0;
            clearEntryTexts();
        }
    }
    const int32_t right = screenCentreX + (panelWidth >> 1) - 45;
    if (p <= 2) {
        paintTextBox(g);
    } else if (p <= 10) {
        // The page number picks both texts: page 3 uses 53 and 293, page 10 uses 60 and 300.
        const int32_t y = paintMarginItem(g, getText(53 + p - 3), y0, false, kWhite);
        drawWrapped(g, getText(293 + p - 3), x0, y + lh, 0, right);
    } else {
        setFont(whiteFont);
        // Page 11 shows crate 0 with texts 302 and 305, page 13 crate 2 with texts 304 and 307.
        const int32_t y = paintHelpPicture(g, crateFrames.at(p - 11), y0, 302 + p - 11);
        drawWrapped(g, getText(305 + p - 11), x0, y, 0, right);
    }
    paintVendorCounter(g, p + 1, 14);
    paintSoftKey(g, 10, true);
    paintSoftKey(g, 9, false);
    if (p >= 3 && p <= 10) {
        // The player must come before the shots, as this call sets the camera that paintShot uses.
        // Shots appear from page 4 on.
        paintPlayer(g, 0, -8);
        if (p >= 4) {
            for (int32_t i = 9; i >= 0; --i) {
                Projectile* shot = playerShots.at(i);
                // Free slots have a negative type, which paintShot could not look up in its sprite
                // table.
                if (shot->type >= 0) shot->paintShot(*this, g);
            }
        }
    }
}

void Game::paintInformationPage(Graphics& g) {
    const int32_t p = menuCursor;
    const int32_t lh = lineHeight;
    paintFramedBackground(g, 0);
    int32_t y = 0;
    // Page 0 has no title, so it starts one line below the top edge and sets its own red.
    if (p > 0) {
        y = paintTitle(g, 6);
    } else {
        g.setColor(0xFFDF0000);
    }
    setFont(redFont);
    y += lh;
    // These helpers move y on, so the order of calls in a case is the layout of the page. wrap
    // keeps to the column from 42 to 198, item uses the margins of paintMarginItem, and gap(2)
    // with a line height of 12 skips 24 pixels.
    auto wrap = [&](int32_t t) { y = drawWrapped(g, getText(t), 42, y, kCentred, 198); };
    auto item = [&](int32_t t) { y = paintMarginItem(g, getText(t), y, false, kRed); };
    auto gap = [&](int32_t lines) { y += lines * lh; };
    switch (p) {
        case 0:
            wrap(314);
            break;
        case 1:
            wrap(91);
            wrap(92);
            gap(2);
            wrap(93);
            break;
        case 2:
            item(94);
            gap(1);
            item(95);
            item(96);
            gap(1);
            item(97);
            item(98);
            break;
        case 3:
            item(99);
            item(100);
            gap(1);
            item(101);
            item(102);
            gap(1);
            for (int32_t t = 108; t <= 111; ++t) item(t);
            break;
        case 4:
            // Text numbers do not follow the page order: 108 to 111 close page 3, while 103 to 107
            // open this one.
            for (int32_t t = 103; t <= 107; ++t) item(t);
            gap(1);
            for (int32_t t = 112; t <= 114; ++t) item(t);
            break;
        case 5:
            gap(1);
            wrap(89);
            y = drawWrapped(g, getText(90) + String(u"1.0.22"), 42, y, kCentred, 198);
            gap(2);
            item(115);
            item(116);
            break;
        default:
            break;
    }
    paintVendorCounter(g, p + 1, 6);
    paintSoftKey(g, 10, true);
    paintSoftKey(g, 9, false);
}

void Game::paintCodeScreen(Graphics& g) {
    paintFramedBackground(g, 0);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    int32_t y = paintTitle(g, 363);
    g.setColor(0xFFDF0000);
    setFont(redFont);
    y = drawWrappedFull(g, getText(364), y + (lineHeight >> 1), kCentred);
    g.setColor(0xFFDF0000);
    setFont(redFont);
    // The name stands under the introduction, and its returned y places the two code rows, each
    // six pixels below what precedes it.
    y = drawWrappedFull(g, playerName, y, kCentred);
    // Code 1's row above code 0's.
    y = paintCodeRow(g, 1, y + 6);
    paintCodeRow(g, 0, y + 6);
    paintSoftKey(g, 9, true);
}

void Game::paintCodeNotice(Graphics& g) {
    paintFramedBackground(g, 0);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    int32_t y = paintTitle(g, 363);
    // Colour and font are set again before each text, so no line depends on what the previous draw
    // call left behind.
    auto red = [&] {
        g.setColor(0xFFDF0000);
        setFont(redFont);
    };
    red();
    y = drawWrappedMargins(g, getText(365), lineHeight + y, kCentred);
    red();
    y = drawWrappedFull(g, getText(366), y + 10, kCentred);
    red();
    y = drawWrappedFull(g, getText(367), y, kCentred);
    red();
    drawWrappedFull(g, getText(368), y, kCentred);
    paintSoftKey(g, 9, false);
}

void Game::paintNameScreen(Graphics& g) {
    paintFramedBackground(g, 0);
    int32_t y = paintTitle(g, 434);
    // Screen 19 shows the name while it is being typed; screen 20 shows a message chosen by the
    // length of the stored name.
    if (frontScreen == 19) {
        y = paintMarginItem(g, getText(369), 4 * lineHeight + y, false, kRed);
        // The name as typed, without the blanks that pad the entry buffer.
        paintMarginItem(g, entryTexts.at(0).trim(), lineHeight + y, false, kRed);
        paintSoftKey(g, 372, true);
        paintSoftKey(g, 403, false);
    } else {
        // A name of exactly three characters still gets text 430; text 431 needs at least four.
        paintMarginItem(g, getText(playerName.length() > 3 ? 431 : 430), 4 * lineHeight + y, false, kRed);
        paintSoftKey(g, 44, true);
    }
}

// ---- Pieces ---------------------------------------------------------------------

int32_t Game::paintMarginItem(Graphics& g, const String& text, int32_t y, bool selected, int32_t rgb) {
    g.setColor(static_cast<uint32_t>(rgb) | 0xFF000000u);
    // A colour other than the two constants falls back to the black font.
    setFont(rgb == kWhite ? whiteFont : rgb == kRed ? redFont : blackFont);
    String shown = text;
    // A selected row leaves its text in selectedText and draws an empty string, so the returned y
    // is that of an empty text, not of the wrapped one.
    if (selected) {
        selectedText = text;
        shown = String(u"");
    }
    return drawWrappedMargins(g, shown, y, kCentred);
}

int32_t Game::paintHelpPicture(Graphics& g, const Sprite* sprite, int32_t y, int32_t textId) {
    // The picture is centred on the 240-pixel canvas and clipped to one crate's size: a width of
    // 40 gives x = 100. The full clip has to be restored before the caption, which lies outside
    // that area.
    const int32_t x = (240 - crateWidth) >> 1;
    g.setClip(x, 55, crateWidth, crateHeight);
    drawSprite(sprite, g, x, 55, 0);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    g.setColor(0xFFFFFFFF);
    setFont(whiteFont);
    return drawWrappedFull(g, getText(textId), y, kCentred) + 12;
}

int32_t Game::paintCodeRow(Graphics& g, int32_t code, int32_t y) {
    // The label returns the y for its symbols. codeSymbols holds eight entries per code, code 0
    // first, so symbol 2 of code 1 is entry 10 and is drawn at x = 87.
    const int32_t c = drawWrappedFull(g, getText(code == 1 ? 334 : 333), y, kCentred);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    for (int32_t i = 0; i < 8; ++i) drawSprite(decorFrames.at(7 + codeSymbols.at(8 * code + i)), g, 51 + 18 * i, c, 0);
    return c + 14;
}

void Game::setupTextBox(const Arr<int32_t>& textIds, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t capacity) {
    // capacity must cover all the laid-out lines plus the empty one added at the end: 30 leaves
    // room for 29 lines of text.
    textBoxLines = Arr<String>(capacity);
    for (int32_t i = 0; i < capacity; ++i) textBoxLines.at(i) = String(u"");
    textBoxX = x;
    textBoxY = y;
    textBoxWidth = width;
    textBoxHeight = height;
    textBoxColour = 0xFFFFFF;
    repaintRequested = true;
    int32_t i = 0;
    // Each text starts on a new line, and an empty text adds none.
    for (int32_t k = 0; k < textIds.length; ++k) {
        const String s = getText(textIds.at(k));
        const int32_t n = s.length();
        int32_t f = 0;
        while (f < n) {
            int32_t l = f;
            int32_t sum = 0;
            // Measuring stops just after the character that takes the sum past width - 9. With a
            // width of 152 and characters 8 wide that is after 18 of them, at 144, which still
            // fits. l is then the index of the next character, so a space there can end the line
            // without taking visible room.
            while (l < n && sum <= width - 9) {
                sum += charWidth(s.charAt(l));
                l += 1;
            }
            int32_t last;
            if (l == n) {
                // The rest of the text fits, so it is taken whole and needs no search for a space.
                last = n - 1;
            } else {
                // Break after the last space; a word wider than the box cannot be laid out.
                const int32_t from = l < n - 1 ? l : n - 1;
                last = from;
                int32_t space = from;
                while (space >= 0 && s.charAt(space) != ' ') --space;
                // If there is no space from the start of the text up to from, the line ends at
                // from, inside the word.
                if (space >= 0) last = space;
            }
            textBoxLines.at(i) = textRange(s, f, last);
            i += 1;
            // The space at the break stays at the end of its line, so the next one starts with the
            // character after it.
            f = last + 1;
        }
    }
    // This closing empty line counts as a line. paintTextBox reaches the end only once that line
    // begins inside the box, and by then the last line of text is fully visible.
    textBoxLines.at(i) = String(u"");
    textBoxLineCount = i + 1;
    textBoxTop = 0;
    textBoxAtEnd = false;
}

void Game::paintTextBox(Graphics& g) {
    g.setClip(textBoxX, textBoxY, textBoxWidth, textBoxHeight);
    const uint32_t colour = static_cast<uint32_t>(textBoxColour) | 0xFF000000u;
    int32_t i = textBoxTop;
    int32_t y = textBoxY;
    // A line that starts inside the box is drawn even if the clip cuts it off. A height of 93 and
    // a line height of 12 give eight lines, the last starting at 84.
    while (i < textBoxLineCount && y < textBoxY + textBoxHeight) {
        g.setColor(colour);
        drawString(g, textBoxLines.at(i), textBoxX + 1, y + 1, TOP | LEFT);
        y += lineHeight;
        i += 1;
    }
    textBoxAtEnd = i == textBoxLineCount;
    // The scroll bar lies to the right of the box, so the box's clip must be lifted before it is
    // drawn.
    g.setClip(0, 0, canvasWidth, canvasHeight);
    if (textBoxAtEnd && textBoxTop == 0) return;  // everything fits: no scroll bar
    // Fix: a box without lines has no bar to scale (a division by 0).
    if (textBoxLineCount <= 0) return;
    g.setColor(colour);
    g.drawRect(textBoxX + textBoxWidth, textBoxY, 4, textBoxHeight);
    // The thumb runs from the first line shown to the one after the last. With a height of 93, 20
    // lines, textBoxTop = 4 and i = 12, it starts 18 pixels down and ends at 55, so it is 37 high.
    // At the end of the text i equals the line count and the thumb meets the bottom exactly.
    const int32_t t = textBoxY + javaDiv(textBoxHeight * textBoxTop, textBoxLineCount);
    g.fillRect(textBoxX + textBoxWidth + 1, t, 3, javaDiv(i * textBoxHeight, textBoxLineCount) + textBoxY - t);
}

}  // namespace tn
