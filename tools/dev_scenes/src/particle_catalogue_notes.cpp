/*
 * Holds the info texts that UISelectorController::GetParticleObject puts beside a chosen effect,
 * one array for the mini category and one for the full category. The link between a text and its
 * template is position alone: nothing compares titles with template names, so reordering either
 * side pairs effects with the wrong notes. The water and study categories have no array, and
 * choosing from them clears the text. The strings carry their own bold, colour and size tags and
 * are handed to the text field unchanged.
 */
#include "tools/dev_scenes/particle_catalogue.h"

// How each catalogue effect is tuned: the groups of settings that shape it.
namespace tools {

// Entry n belongs to option n + 1 of the second dropdown while the first stands at 1. Option 12
// reads entry 11, the TAIL note; option 13 would fail the size check and show an empty text.
// Neighbouring literals join into one string, so only the comma after the last line of a note ends
// it. Dropping one would merge two notes, move the later ones up a place and leave the last entry
// empty without a compile error, while one note too many for the declared size does not compile.
const std::array<std::string, 12> Constants::MINI_INFO = {
    "<b><color=red><size=20>FLY DOWN</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Lifetime\n"
    "- Start Speed\n"
    "- Gravity Modifier\n"
    "<b><size=18>Emission</size></b>\n"
    "- Rate over Time\n"
    "<b><size=18>Shape</size></b>\n"
    "- Box\n"
    "- Scale\n"
    "<b><size=18>Velocity over Lifetime</size></b>\n"
    "- Linear Y\n",

    "<b><color=red><size=20>FLY UP</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Lifetime\n"
    "- Start Size\n"
    "<b><size=18>Emission</size></b>\n"
    "- Rate over Time\n"
    "<b><size=18>Shape</size></b>\n"
    "- Edge\n"
    "- Radius\n"
    "<b><size=18>Force over Lifetime</size></b>\n"
    "- Y\n",

    "<b><color=red><size=20>FOLLOW</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Simulation Space: World\n"
    "<b><size=18>Emission</size></b>\n"
    "- Rate over Distance\n"
    "<b><size=18>Noise</size></b>\n"
    "- Strength\n"
    "- Frequency\n",

    "<b><color=red><size=20>PATTERN</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Rotation\n"
    "- Start Size\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Shape</size></b>\n"
    "- Circle\n"
    "- Arc\n"
    "- Mode: Loop\n",

    "<b><color=red><size=20>SPARKLE</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Lifetime\n"
    "- Start Color\n"
    "<b><size=18>Emission</size></b>\n"
    "- Rate over Time\n"
    "<b><size=18>Size over Lifetime</size></b>\n"
    "- Curve\n"
    "<b><size=18>Color over Lifetime</size></b>\n"
    "- Alpha\n",

    "<b><color=red><size=20>Splash</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Speed\n"
    "- Gravity Modifier\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Shape</size></b>\n"
    "- Cone\n"
    "- Angle\n"
    "<b><size=18>Collision</size></b>\n"
    "- Bounce\n"
    "- Lifetime Loss\n",

    "<b><color=red><size=20>SPREAD BURST</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Speed\n"
    "- Start Size\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Shape</size></b>\n"
    "- Circle\n"
    "<b><size=18>Velocity over Lifetime</size></b>\n"
    "- Speed Modifier\n",

    "<b><color=red><size=20>SPREAD SPIN</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Rotation\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Rotation over Lifetime</size></b>\n"
    "- Angular Velocity\n"
    "<b><size=18>Velocity over Lifetime</size></b>\n"
    "- Orbital Z\n",

    "<b><color=red><size=20>SPREAD Light</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Color\n"
    "- Start Size\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Shape</size></b>\n"
    "- Circle\n"
    "<b><size=18>Sub Emitters</size></b>\n"
    "- Death\n",
    "<b><size=18>default</size></b>\n"
    "- Start Size\n"
    "- Start Lifetime\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Size over Lifetime</size></b>\n"
    "- Curve\n",

    "<b><color=red><size=20>STEAM</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Lifetime\n"
    "- Start Speed\n"
    "<b><size=18>Emission</size></b>\n"
    "- Rate over Time\n"
    "<b><size=18>Shape</size></b>\n"
    "- Cone\n"
    "<b><size=18>Noise</size></b>\n"
    "- Strength\n"
    "<b><size=18>Color over Lifetime</size></b>\n"
    "- Alpha\n",

    "<b><color=red><size=20>TAIL</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Simulation Space: World\n"
    "<b><size=18>Emission</size></b>\n"
    "- Rate over Distance\n"
    "<b><size=18>Trails</size></b>\n"
    "- Lifetime\n"
    "- Width over Trail\n",
};

// Read in the same way while the first dropdown stands at 2: option 4 gives entry 3, the POP note,
// and option 6 is past the end, so its text is empty although its template can still be shown. A
// new full effect therefore needs its note at the matching position and the size raised both here
// and in the class declaration. The lookup takes its limit from the array's own size and needs no
// change. Both arrays are filled during static initialisation, so static initialisers in other
// source files must not rely on them being ready.
const std::array<std::string, 5> Constants::FULL_IFNO = {
    "<b><color=red><size=20>CENTER</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Speed\n"
    "- Start Size\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Shape</size></b>\n"
    "- Sphere\n"
    "<b><size=18>Sub Emitters</size></b>\n"
    "- Birth\n",

    "<b><color=red><size=20>FAN FARE</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Speed\n"
    "- Gravity Modifier\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Shape</size></b>\n"
    "- Cone\n"
    "- Angle\n"
    "<b><size=18>Rotation over Lifetime</size></b>\n"
    "- Angular Velocity\n",

    "<b><color=red><size=20>FLUTTER</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Lifetime\n"
    "- Start Rotation\n"
    "<b><size=18>Emission</size></b>\n"
    "- Rate over Time\n"
    "<b><size=18>Shape</size></b>\n"
    "- Box\n"
    "<b><size=18>Noise</size></b>\n"
    "- Strength\n"
    "- Frequency\n",

    "<b><color=red><size=20>POP</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Start Speed\n"
    "- Start Size\n"
    "<b><size=18>Emission</size></b>\n"
    "- Bursts\n"
    "<b><size=18>Size over Lifetime</size></b>\n"
    "- Curve\n"
    "<b><size=18>Sub Emitters</size></b>\n"
    "- Death\n",

    "<b><color=red><size=20>TOP UNDER</size></color></b>\n"
    "<b><size=18>default</size></b>\n"
    "- Gravity Modifier\n"
    "<b><size=18>Emission</size></b>\n"
    "- Rate over Time\n"
    "<b><size=18>Shape</size></b>\n"
    "- Edge\n"
    "<b><size=18>Velocity over Lifetime</size></b>\n"
    "- Linear Y\n",
};

}  // namespace tools
