// The messages: consecutive pages per message, opened by trigger cells.
// The level-ending ones tell the story; the others teach and joke.
#include "tools/gen_data/texts.h"

namespace tn::gen {

// Pages are found by id, not by their place in this list: the text table stores each text at its
// id, and the portrait table stores the speaker at id - 117. Page 169, for example, fills portrait
// slot 52 with 0 for kHero, which differs from the -1 of a slot without a speaker. The ids run
// from 117 to 230 without a gap. Two pages with the same id make the table builder throw, and an
// id below 117 or above 231 makes the portrait table throw.
const std::vector<MessagePage>& messageTexts() {
    // A message is a run of neighbouring ids, read as its start plus the page number, with starts
    // and page counts kept outside this list. Message 0 covers 117, 118 and 119, so message 20
    // begins at 120. Putting a page in the middle therefore shifts the ids of all later pages, and
    // the starts and counts must move with them. Each text must be non-empty wherever a message
    // counts it as a page, and may use only characters the font has, or the build of the table
    // throws.
    static const std::vector<MessagePage> pages = {
        // Message 0: end of Scrapwick Yard.
        {117, kArc, "ARC here. Beacon found and lit! The star chart is waking up."},
        {118, kArc, "A trading post is close by: Madame Nickel's Bazaar. She sells weapons for bolts."},
        {119, kArc, "Hop in the rocket and pay her a visit before the next planet."},
        // Message 20: first steps.
        {120, kCog, "Grandpa Cog on the radio. Welcome to your first job, Pip!"},
        {121, kCog, "Walk with left and right. Press up to jump over the junk."},
        {122, kCog, "Follow the yard to the east. The beacon is at the far end."},
        {123, kCog, "Press up again in the air for a second jump. At its top you glide."},
        {124, kCog, "Canisters hide bolts, oil and power. Hold fire next to one to swing your wrench."},
        {125, kCog, "A thin floor lets you drop. Stand on it and press down."},
        {126, kArc, "That post is a checkpoint. Fall apart and you start again right here."},
        {127, kCog, "Down in the air slams your wrench into the ground. Clankers hate that."},
        {128, kCog, "Land on an enemy's head to bounce off it."},
        {129, kCog, "A gate! Gates open when you hit their lever with the wrench."},
        {130, kCog, "The lever is never far from its gate."},
        // Message 1: end of Boltmarsh.
        {131, kNickel, "Madame Nickel speaking, darling. My scouts saw the Baron's ships over Gearhaven."},
        {132, kNickel, "His workers are stripping the foundry for parts. That has to stop."},
        {133, kNickel, "I have also opened my arena to you. Win a challenge, win a purse."},
        {134, kNickel, "The arena is on your star chart. Try not to get dented!"},
        // Message 2: end of Gearhaven Foundry.
        {135, kArc, "Foundry secured. And look what the workers left behind: the Seeker Coil!"},
        {136, kArc, "Its sparks chase enemies on their own, and they crack weak walls."},
        {137, kArc, "Some walls on earlier planets looked thin. Worth a second look."},
        // Message 28: moving plates.
        {138, kCog, "Those hovering plates ride back and forth all day."},
        {139, kCog, "Jump on and let them carry you. They don't mind the weight."},
        {140, kCog, "A plate that moves up and down can lift you to a high ledge."},
        {141, kCog, "Press down on a plate to hop off through it."},
        // Message 5: end of Rivet Ridge; the Baron shows himself.
        {142, kBaron, "So you are the little tin can that keeps spoiling my plans."},
        {143, kBaron, "I am the Scrap Baron. Every planet in Tinhollow is just metal to me."},
        {144, kBaron, "My Forge will melt them all into one great engine, and I shall run it."},
        {145, kBaron, "You saw my three machines on the ridge. They were only warming up."},
        {146, kBaron, "Come to my Forge if you dare, little robot."},
        {147, kArc, "He is gone. The next planet is on the chart."},
        // Message 6: end of Tinpot Harbour.
        {148, kArc, "Tinpot Harbour is free. The dock workers send their thanks."},
        {149, kArc, "They say the Baron's supply line runs over Piston Peaks."},
        {150, kArc, "Setting course. Tighten your rivets."},
        // Message 29: grapple points.
        {151, kCog, "See the golden ring up there? That is a grapple point."},
        {152, kCog, "Stand on the striped floor below it and press up."},
        {153, kCog, "Your hook catches the ring and swings or pulls you along."},
        {154, kCog, "Let go at the right moment to fly across."},
        // Messages 7, 8 and 9.
        {155, kArc, "The garden pumps are running again. Next stop: the Sprocket Caves."},
        {156, kArc, "The caves are clear. A harbour is calling for help on the chart."},
        {157, kArc, "Tinpot Harbour is in trouble. Let's go!"},
        {158, kCog, "Here is the old vault code. Every vault door in Tinhollow knows it."},
        {159, kCog, "There. The vault is open."},
        // Message 11: end of Piston Peaks.
        {160, kNickel, "Darling! You climbed the peaks!"},
        {161, kNickel, "My customers in Cogwheel City cannot get out of their houses."},
        {162, kNickel, "The Baron has jammed the city clock and the streets have gone wild."},
        {163, kNickel, "Fix it and I will give you a discount. Perhaps."},
        // Message 30: cables.
        {164, kCog, "Those cables run downhill."},
        {165, kCog, "Jump and touch one to ride it down."},
        {166, kCog, "Press up to let go of the cable."},
        // Messages 12, 13 and 31.
        {167, kArc, "Cogwheel City ticks again. The Rust Dunes are next."},
        {168, kArc, "Through the dunes! Steamspire is on the chart."},
        {169, kHero, "Hmm, that wall looks different from the others."},
        {170, kHero, "Maybe something could crack it."},
        // Message 14: end of Steamspire.
        {171, kArc, "Steamspire's valves are open again."},
        {172, kArc, "One moon left between us and the Baron."},
        // Message 15: end of Magnet Moon.
        {173, kArc, "Magnet Moon is quiet."},
        {174, kArc, "Beyond it stands the Iron Gate, the Baron's last wall."},
        {175, kArc, "Let's knock."},
        // Message 16: end of the Iron Gate.
        {176, kBaron, "You opened my Iron Gate? Impossible!"},
        {177, kBaron, "Very well. Come to my Forge."},
        {178, kBaron, "My three machines are waiting for you."},
        {179, kBaron, "First the charger, then the gunner, and then my great eye."},
        {180, kArc, "The Forge is on the chart. This is it, Pip."},
        // Message 32, after which Pip walks on.
        {181, kCog, "Stop a moment, Pip. Listen."},
        {182, kCog, "Hear that? The planet is humming along. Off you go."},
        // Message 33.
        {183, kCog, "Grab that golden gear. Thirteen of them, and Madame Nickel has a present for you."},
        // Message 17: the boss falls; the game ends.
        {184, kBaron, "No! My machines! My beautiful Forge!"},
        {185, kBaron, "The metal... it is flowing back to the planets."},
        {186, kBaron, "You win this time, little tin can."},
        {187, kArc, "The Forge is coming apart. Get to the rocket, Pip!"},
        {188, kArc, "Tinhollow is safe. Let's go home."},
        // Message 34: the story spot.
        {189, kHero, "This is where Grandpa Cog built me. The workshop still smells of oil."},
        // Message 35.
        {190, kArc, "Beep. Power fine. Rivets tight. Off we go."},
        // Message 36: Pip meets his reflection.
        {191, kHero, "Who is that? Oh, it's only my reflection in the puddle."},
        {192, kHero, "Shiny antenna. Neat rivets. Not bad, Pip."},
        {193, kHero, "Is that a dent on my left side?"},
        {194, kHero, "Never mind. Back to work!"},
        // Message 37: hazards.
        {195, kCog, "Watch out for the sparking floors."},
        {196, kCog, "They throw you up and cost you health."},
        {197, kCog, "Jump over them, or take a plate."},
        // Message 38: weak walls (only once the Seeker Coil is owned).
        {198, kCog, "The wall ahead is cracked."},
        {199, kCog, "Fire the Seeker Coil at it."},
        {200, kCog, "Its sparks will break right through."},
        // Messages 39 to 51: more hints and chatter.
        {201, kCog, "Turrets sit on floors, walls and ceilings."},
        {202, kCog, "They only fire in straight lines. Come at them from the side."},
        {203, kCog, "Fusebots explode when they get close."},
        {204, kCog, "Keep your distance, or stop them early."},
        {205, kArc, "Sentinels back away and shoot."},
        {206, kArc, "Close in fast, or shoot first."},
        {207, kArc, "Press hash to open your weapon ring."},
        {208, kArc, "Choose with the arrows and press select."},
        {209, kArc, "Every weapon grows stronger the more you use it."},
        {210, kArc, "Energy cells refill the weapon in your hand first."},
        {211, kArc, "When it is full, the emptiest weapon gets them."},
        {212, kArc, "Madame Nickel sells refills too."},
        {213, kCog, "This planet spins fast. Mind your footing."},
        {214, kCog, "The Iron Gate is near."},
        {215, kCog, "Its locks open with the levers of each hall."},
        {216, kCog, "Find them all."},
        {217, kCog, "Clankers with long legs leap far."},
        {218, kCog, "Don't wait at the edge of a cliff."},
        {219, kCog, "They will follow you down."},
        {220, kCog, "The dunes hide hot vents."},
        {221, kCog, "Walk carefully, little one."},
        {222, kCog, "And drink some oil."},
        {223, kNickel, "Psst. A tip from an old trader."},
        {224, kNickel, "Weapons that beat many foes grow stronger."},
        {225, kNickel, "So use them all!"},
        {226, kNickel, "Bolts, bolts, bolts."},
        {227, kNickel, "Collect them all and come to my bazaar."},
        {228, kNickel, "I will have something shiny for you."},
        {229, kHero, "Almost at the top. Don't look down!"},
        {230, kHero, "The Forge's heat is blistering my paint. Let's finish this."},
    };
    // The list is built on the first call and lives until the program ends, so callers may hold
    // the reference or pointers to single pages. The texts are string literals and are not owned
    // by the pages.
    return pages;
}

}  // namespace tn::gen
