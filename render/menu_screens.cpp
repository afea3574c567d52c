// The menu and notice screens, one painter per screen state: the pause menu
// and what it leads to, the results, the challenge notices, the ending and
// the weapon quick-select ring. The galaxy map and the vendor have their own file.
#include "audio/sound_manager.h"
#include "game/constants.h"
#include "game/game.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

// The bit number wraps at 32, so asking for bit 32 reads bit 0. Callers that could step past bit
// 31 must stop themselves, as the scroll arrows below do for entry 11.
bool bitSet(int32_t bits, int32_t n) { return (bits & (1 << (n & 31))) != 0; }

}  // namespace

// Chooses the painter from gameState alone; a state without a case draws nothing. In the cases
// that end with the highlight bar, the rows must be painted first, because painting them stores
// the positions in itemY that the bar then reads.
void Game::paintMenuScreen(Graphics& g) {
    switch (gameState) {
        case screen::ChallengeList:
            paintChallengeList(g);
            break;
        case screen::Ending:
            paintEnding(g);
            break;
        case screen::GalaxyMap:
            paintGalaxyMap(g);
            break;
        case screen::PauseMenu:
            paintPauseMenu(g);
            break;
        case screen::PauseOptions:
            paintOptionsMenu(g);
            break;
        case screen::ConfirmQuit:
        case screen::ConfirmLeave:
            paintPanel(g, gameState == screen::ConfirmQuit ? 51 : 50);
            paintYesNo(g, 174, 6);
            paintSoftKey(g, 8, true);
            paintSoftKey(g, 9, false);
            paintHighlightBar(g, itemY.at(menuCursor));
            break;
        case screen::GameSaved:
            paintPanel(g, 48);
            g.setColor(0xFFFFFFFF);
            setFont(whiteFont);
            drawWrapped(g, getText(315), 42, 184, TOP | HCENTER, 198);
            paintSoftKey(g, 10, true);
            break;
        case screen::Vendor:
            paintVendor(g);
            break;
        case screen::VendorConfirm:
            paintVendorConfirm(g);
            break;
        case screen::VendorNoBolts:
            paintPanel(g, 64);
            paintSoftKey(g, 9, false);
            break;
        case screen::ChallengeBriefing:
            paintBriefing(g);
            break;
        case screen::ChallengeWon:
            paintChallengeWon(g);
            break;
        case screen::Results:
            paintResults(g);
            break;
        case screen::ChallengeLost:
            paintPanel(g, 329);
            repaintPanelBody(g);
            setFont(whiteFont);
            drawWrappedFull(g, getText(435), (panelHeight >> 1) + 151, BOTTOM | HCENTER);
            paintSoftKey(g, 10, true);
            break;
        case screen::SaveOrReplay:
            paintPanel(g, 311);
            paintYesNoItems(g, 45, 310, 174, 3);
            paintSoftKey(g, 8, true);
            paintHighlightBar(g, itemY.at(menuCursor));
            break;
        case screen::QuickSelect:
            paintQuickSelect(g);
            break;
        case screen::AfterEnding:
            paintPanel(g, -1);
            g.setColor(0xFFDF0000);
            setFont(redFont);
            drawWrapped(g, getText(312), 42, 5, TOP | HCENTER, 198);
            paintYesNo(g, 174, 6);
            paintSoftKey(g, 8, true);
            paintHighlightBar(g, itemY.at(menuCursor));
            break;
        default:
            break;
    }
}

// Stores where row k stands, so that the highlight bar can later look up itemY at the cursor. It
// hands back paintMenuItem's result, which callers use as the base for the next row's y.
int32_t Game::paintItem(Graphics& g, int32_t k, const String& text, int32_t y) {
    itemY.at(k) = y;
    return paintMenuItem(g, text, y, menuCursor == k, 0xFFFFFF);
}

// Row 0 is the first text and row 1 the second, so cursor values follow the order of the
// arguments. The gap is added to the y that the first row returned.
void Game::paintYesNoItems(Graphics& g, int32_t first, int32_t second, int32_t y, int32_t gap) {
    const int32_t y1 = paintItem(g, 0, getText(first), y);
    paintItem(g, 1, getText(second), y1 + gap);
}

void Game::paintYesNo(Graphics& g, int32_t y, int32_t gap) { paintYesNoItems(g, 12, 11, y, gap); }

void Game::paintChallengeList(Graphics& g) {
    clearCanvas(g);
    int32_t y = paintPanel(g, 29) + 149;
    const int32_t p = menuPage;
    // Page p covers entries 4p to 4p + 3, so page 2 holds entries 8 to 11, whose bits in
    // destinations are 28 to 31. An entry whose bit is clear takes no row, because y moves on only
    // when something is drawn.
    for (int32_t c = 4 * p; c <= 4 * p + 3; ++c) {
        if (bitSet(destinations, 20 + c)) y = paintListItem(g, getText(65 + c), y, menuCursor == c);
    }
    const int32_t m = menuCursor;
    // Entry m + 1 has bit 20 + m + 1, hence m + 21. Entry 11 is left out since bit 32 would wrap
    // round to bit 0.
    if (m != 11 && bitSet(destinations, m + 21)) paintScrollArrow(g, 275, 285);
    // The entry before the cursor has bit m + 19; for entry 0 that would be bit 19, below the bits
    // this list uses.
    if (m != 0 && bitSet(destinations, m + 19)) paintScrollArrow(g, 147, 137);
    paintSoftKey(g, 8, true);
    paintSoftKey(g, 9, false);
}

void Game::paintEnding(Graphics& g) {
    clearCanvas(g);
    paintFramedBackground(g, 0);
    const int32_t y = paintTitle(g, 80);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    // Fix: the picture counter reaches 15, past the table: the last stands in; the screen is drawn whatever it holds.
    const int32_t count = endingFrames.isNull() ? 0 : endingFrames.length;
    if (count > 0) {
        // The left edge comes from one fixed picture, the last one or index 14 when there are 15
        // or more, and not from the picture being shown. Pictures of different widths thus keep
        // the same left edge while endingFrame changes.
        const Sprite* reference = endingFrames.at(count < 15 ? count - 1 : 14);
        const Sprite* picture = endingFrames.at(endingFrame < count ? endingFrame : count - 1);
        drawSprite(picture, g, screenCentreX - (reference->width >> 1), y + 6, 0);
    }
    repaintPanelBody(g);
    setFont(whiteFont);
    const int32_t y1 = paintMenuItem(g, getText(327) + formatTime(playTime), 164, false, 0xFFFFFF);
    const int32_t y2 = paintMenuItem(g, getText(320) + String::valueOf(countSecretsTaken()), y1, false, 0xFFFFFF);
    paintListItem(g, getText(328) + String::valueOf(totalScore), y2 + lineHeight, true);
    paintSoftKey(g, 10, true);
}

void Game::paintPauseMenu(Graphics& g) {
    paintFramedBackground(g, 1);
    int32_t y = paintTitle(g, 43) + lineHeight + 6;
    static constexpr int32_t texts[] = {44, 4, 46, 47};
    for (int32_t k = 0; k < 4; ++k) y = paintItem(g, k, getText(texts[k]), y) + 6;
    paintSoftKey(g, 8, true);
    paintSoftKey(g, 9, false);
    paintHighlightBar(g, itemY.at(menuCursor));

    // The location ticker scrolls through a 130-pixel window and comes back in
    // from the right once it has passed the window's left edge.
    setFont(whiteFont);
    const String text = getText(locationText + 232);
    const int32_t tw = substringWidth(text, 0, text.length());
    // This block stays last because the clip is left at the ticker window: whatever is drawn after
    // it is cut to those 130 pixels unless it sets its own clip.
    g.setClip(55, 0, 130, 320);
    drawString(g, text, tickerX, 286, TOP | LEFT);
    // The ticker moves 2 pixels per paint, so its speed follows the paint rate. With a text 100
    // wide and tickerX at -43, the step to -45 would put the right edge at 55, so the next paint
    // starts at 185 instead.
    tickerX = tickerX - 2 + tw <= 55 ? 185 : tickerX - 2;
}

void Game::paintOptionsMenu(Graphics& g) {
    paintPanel(g, 32);
    const bool soundOn = soundManager ? soundManager->isSoundEnabled() : soundEnabled;
    int32_t y = paintItem(g, 0, getText(soundOn ? 33 : 34), 156);
    // Row 0 is the sound switch, so row k shows display option k - 1.
    for (int32_t k = 1; k <= 4; ++k) y = paintItem(g, k, displayOptionLabel(k - 1), y + 6);
    paintSoftKey(g, 8, true);
    paintSoftKey(g, 9, false);
    paintHighlightBar(g, itemY.at(menuCursor));
}

void Game::paintBriefing(Graphics& g) {
    paintPanel(g, 29);
    g.setColor(0xFFFFFFFF);
    setFont(whiteFont);
    int32_t y = 161;
    // y runs on from one rule to the next, so a rule that does not apply leaves no gap.
    if (drainRule) y = drawWrapped(g, getText(256), 40, y, 0, 200);
    if (noDamageRule) y = drawWrapped(g, getText(258), 40, y, 0, 200);
    y = drawWrapped(g, getText(257), 40, y, 0, 200);
    if (ammoRule) {
        // messageText serves as scratch space here and is overwritten while painting; the message
        // box draws from the same field, so its earlier contents are lost.
        messageText = String::format(getText(259), 0, getText(currentWeapon + 53));
        y = drawWrapped(g, messageText, 40, y, 0, 200);
    }
    messageText = String::format(getText(279), challengeRewards.at(currentRoom), String());
    drawWrapped(g, messageText, 40, y, 0, 200);
    paintSoftKey(g, 10, true);
    paintSoftKey(g, 9, false);
}

void Game::paintChallengeWon(Graphics& g) {
    paintPanel(g, 80);
    g.setColor(0xFFFFFFFF);
    setFont(whiteFont);
    const int32_t y = drawWrapped(g, getText(currentRoom > 10 ? 282 : 281), 40, 161, 0, 200);
    messageText = String::format(getText(280), challengeRewards.at(currentRoom), String());
    drawWrapped(g, messageText, 40, y, 0, 200);
    paintSoftKey(g, 10, true);
}

void Game::paintResults(Graphics& g) {
    paintPanel(g, 317);
    g.setColor(0xFFFFFFFF);
    setFont(whiteFont);
    int32_t y = 0;
    // Page 0 shows a text, page 1 the figures and page 2 the awards. Pages 1 and 2 leave in y the
    // place where the score line follows; with no award earned it stands at 161.
    if (resultsPage == 0) {
        drawWrappedMargins(g, getText(resultsText), 2 * lineHeight + 161, TOP | HCENTER);
    } else if (resultsPage == 1) {
        g.setClip(0, 0, canvasWidth, canvasHeight);
        // The bonus limit is a byte read as milliseconds.
        const int32_t limit = messageTimeBonus.at(finishTrigger) & 0xFF;
        y = drawWrappedFull(g, getText(318) + String::valueOf(levelKills), 159, TOP | HCENTER);
        y = drawWrappedFull(g, getText(319) + String::valueOf(levelBolts), y, TOP | HCENTER);
        y = drawWrappedFull(g, getText(320) + String::valueOf(levelSecrets), y, TOP | HCENTER);
        y = drawWrappedFull(g, getText(321) + formatTime(levelTime), y, TOP | HCENTER);
        y = drawWrappedFull(g, getText(322) + formatTime(limit), y, TOP | HCENTER);
    } else if (resultsPage == 2) {
        y = 161;
        if (noKillAward) y = paintMenuItem(g, getText(323), y, false, 0xFFFFFF);
        if (accuracyAward) y = paintMenuItem(g, getText(324), y, false, 0xFFFFFF);
        if (specialAward) y = paintMenuItem(g, getText(325), y, false, 0xFFFFFF);
    }
    if (resultsPage == 1 || resultsPage == 2) {
        paintListItem(g, getText(326) + String::valueOf(levelScore), y, false);
    }
    paintSoftKey(g, 10, true);
}

void Game::paintQuickSelect(Graphics& g) {
    g.setClip(0, 0, canvasWidth, canvasHeight);
    const int32_t u = currentLevel == 16 ? 160 : 170;
    const int32_t cx = screenCentreX;
    g.setColor(0xFF7D0A00);
    g.fillOval(cx - 50, u - 50, 100, 100);
    for (int32_t k = 0; k <= 6; ++k) drawSprite(ringFrames.at(k), g, cx, u, 0);
    for (int32_t i = 1; i <= 7; ++i) {
        if (!bitSet(weaponsOwned, i)) {
            // ringOffsets holds an x and y pair per weapon from number 1 on, measured from the
            // ring's centre: weapon 3 uses entries 4 and 5.
            g.drawImage(lockImage, ringOffsets.at(2 * i - 2) + cx + 2, ringOffsets.at(2 * i - 1) + u + 2, TOP | LEFT);
        }
    }
    const int32_t w = currentWeapon;
    // Weapon 0 has no place on the ring, and its index 2 * 0 - 2 would fall before the table.
    if (w > 0) paintWeaponOctagon(g, ringOffsets.at(2 * w - 2) + cx, ringOffsets.at(2 * w - 1) + u);
    g.setColor(0xFFFFFFFF);
    int32_t y = drawWrappedMargins(g, getText(w + 53), u - 12, TOP | HCENTER);
    // Levels are stored from 0 and shown from 1.
    y = drawWrappedMargins(g, getText(331) + String::valueOf(weaponLevel.at(w) + 1), y, TOP | HCENTER);
    if (w != 6) drawWrappedFull(g, getText(260) + String(u": ") + String::valueOf(ammo.at(w)), y, TOP | HCENTER);
}

}  // namespace tn
