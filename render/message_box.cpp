// The message box over the playfield: its frame with the speaker's portrait
// and its two lines of text, which end at a broken bar (code 166) or where
// the next word no longer fits.
#include "game/constants.h"
#include "game/game.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

constexpr char16_t lineBreak = 166;

int32_t portraitWidth(const Image* strip) { return strip != nullptr ? strip->width : 0; }
int32_t portraitHeight(const Image* strip) { return strip != nullptr ? strip->height / 5 : 0; }

}  // namespace

int32_t Game::messagePortrait() {
    if (!messageChained) return -1;
    return portraitIndex.at(messageId - 117);
}

void Game::paintMessageFrame(Graphics& g) {
    const int32_t p = messagePortrait();
    const int32_t pw = portraitWidth(portraitImage);
    const int32_t b = portraitHeight(portraitImage);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    if (messageId >= 191 && messageId <= 194) {
        // These pages talk to a mirrored copy of the player beside them.
        drawFrame(g, playerFrames, playerSpriteSlot, cameraX + (playerX >> 8) - ((screenWidth - 240) >> 1) + 120,
                  cameraY + 216, 2);
    }
    g.setColor(0xFF000000);
    const int32_t left = -((screenWidth - 240) >> 1);
    g.setClip(left, 316 - b, screenWidth, b + 4);
    g.fillRect(left, 316 - b, screenWidth, b + 4);
    if (!messageChained || p == -1) return;

    g.setColor(0xFF8B1200);
    const int32_t c = pw + 2;
    const int32_t f = 316 - b;
    g.drawLine(c, f + 3, 232, f + 3);
    g.drawLine(231, f + 3, 234, f + 7);
    g.drawLine(234, f + 4, 234, 308);
    g.drawLine(234, 308, 225, 317);
    g.drawLine(224, 316, c, 316);
    g.drawLine(c, f + 2, 232, f + 2);
    g.drawLine(233, f + 3, 233, 308);
    g.drawLine(233, 308, 224, 317);
    g.drawLine(224, 317, c, 317);
    g.setClip(2, f + 2, pw, b);
    g.drawImage(portraitImage, 2, f + 2 - b * p, TOP | LEFT);
}

// The box stays below the status bar, except the pages that draw the player
// beside it, a portrait or lines tall enough to reach the top rows.
bool Game::messageBoxMayCoverStatusBar() {
    if ((messageId >= 191 && messageId <= 194) || !messagePage.valid) return true;
    const int32_t lh = messagePage.lineHeight;
    return 316 - portraitHeight(portraitImage) < 21 || lh <= 0 || 318 - 4 * lh < 21;
}

int32_t Game::paintMessageText(Graphics& g, int32_t start) {
    const int32_t p = messagePortrait();
    MessageLayout layout{2, 236, TOP | HCENTER};
    if (messageChained && p != -1) {
        const int32_t pw = portraitWidth(portraitImage);
        layout = MessageLayout{pw + 4, 234 - pw, TOP | LEFT};
    }
    g.setColor(0xFFFFFFFF);
    setFont(whiteFont);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    const int32_t lh = fontHeight();
    const int32_t n = messageText.length();
    const int32_t x = (layout.anchor & HCENTER) != 0 ? 120 : layout.x;
    // The characters are drawn from the text itself, not from a copy made every frame.
    auto draw = [&](const MessageSpan& s, int32_t line) {
        if (s.end - s.start > 0)
            drawSubstring(g, messageText, s.start, s.end - s.start, x, 318 - (3 - line) * lh, layout.anchor);
    };
    MessagePage& page = messagePage;
    if (page.valid && &page.text.text() == &messageText.text() && page.font.raw() == font.raw() &&
        page.start == start && page.lineHeight == lh && page.layout.x == layout.x &&
        page.layout.width == layout.width && page.layout.anchor == layout.anchor) {
        for (int32_t k = 0; k < page.lines; ++k) draw(page.spans[k], k);
        return page.next;
    }
    // Measured and drawn line by line, as a failing measure leaves the lines before it drawn.
    page = MessagePage{false, messageText, font, start, lh, layout};
    int32_t from = start;
    do {
        const MessageSpan s = measureMessageLine(layout, from);
        draw(s, page.lines);
        page.spans[page.lines++] = s;
        from = s.end;
    } while (page.lines < 2 && from < n);
    page.next = from < n ? from : -1;
    page.valid = true;
    return page.next;
}

Game::MessageSpan Game::measureMessageLine(const MessageLayout& layout, int32_t p) {
    const String& text = messageText;
    const int32_t n = text.length();
    int32_t w = p;  // start of the word being measured
    int32_t sum = 0;
    for (;;) {
        int32_t i = w;
        int32_t total = 0;
        char16_t c = 0;
        while (c != lineBreak && i < n && sum + total <= layout.width) {
            c = text.charAt(i);
            total += charWidth(c);
            i += 1;
            if (c == 32) break;
        }
        sum += total;
        if (sum > layout.width || i >= n || c == lineBreak) {
            // A space or break that starts the line is skipped (its width stays counted).
            const char16_t first = text.charAt(p);
            if (first == 32 || first == lineBreak) p += 1;
            if (sum > layout.width) {
                // End before this word, or cut a word longer than the line.
                if (p < w) {
                    i = w;
                } else {
                    i -= 1;
                }
            }
            return MessageSpan{p, i};
        }
        w = i;
    }
}

}  // namespace tn
