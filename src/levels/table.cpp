/*
 * Binds level numbers to the functions that lay out their rooms, so that a caller needs neither
 * the functions' names nor their headers. The rooms are declared here by hand, paired with numbers
 * 1 to 100 in a local map, and each pair is wrapped in a callable that takes a Visit. No room is
 * built while the table is being filled. That happens when an entry is called: it makes a Room
 * over the given visit and hands it to the level's function.
 */
#include "levels/table.hpp"

#include "puzzles/room.hpp"

namespace latchkey {

// One in each file of the chapter folders.
void entranceHall(Room& room);
// A declaration must match its definition in name, parameter type and namespace. A mismatch still
// compiles here, but the map takes the function's address, so the link fails. For the same reason
// a level function must stay outside its file's unnamed namespace.
void study(Room& room);
void wineCellar(Room& room);
void parlour(Room& room);
void porch(Room& room);
void fuseRoom(Room& room);
void gamesRoom(Room& room);
void musicRoom(Room& room);
void library(Room& room);
void lanternRoom(Room& room);
void attic(Room& room);
void conservatory(Room& room);
void writingRoom(Room& room);
void nursery(Room& room);
void clockRoom(Room& room);
void laboratory(Room& room);
void mapRoom(Room& room);
void kitchen(Room& room);
void workshop(Room& room);
void tower(Room& room);
void portraitGallery(Room& room);
void bedroom(Room& room);
void laundry(Room& room);
void dressingRoom(Room& room);
void greatHall(Room& room);
void gateHall(Room& room);
void hallOfTheBoardGame(Room& room);
void chamberOfTheTwinLevers(Room& room);
void mosaicFloor(Room& room);
void starChamber(Room& room);
void tiltingTray(Room& room);
void scarabChamber(Room& room);
void drumHall(Room& room);
void sundialCourt(Room& room);
void scribesRoom(Room& room);
void wellShaft(Room& room);
void slidingSlabs(Room& room);
void hallOfMirrors(Room& room);
void treasury(Room& room);
void ringOfTheSun(Room& room);
void steppingStones(Room& room);
void hallOfPillars(Room& room);
void pottersWorkshop(Room& room);
void bellShrine(Room& room);
void hallOfTheRollingStones(Room& room);
void sortingChute(Room& room);
void hallOfTablets(Room& room);
void lampSanctuary(Room& room);
void turnstileLabyrinth(Room& room);
void innerSanctum(Room& room);
void gangway(Room& room);
void pursersOffice(Room& room);
void stateroom(Room& room);
void boilerRoom(Room& room);
void galley(Room& room);
void crewQuarters(Room& room);
void radioRoom(Room& room);
void chartRoom(Room& room);
void cargoHold(Room& room);
void captainsCabin(Room& room);
void engineRoom(Room& room);
void lifeboatDeck(Room& room);
void diningSaloon(Room& room);
void smokingRoom(Room& room);
void carpentersShop(Room& room);
void sickBay(Room& room);
void armoury(Room& room);
void mailRoom(Room& room);
void pumpRoom(Room& room);
void lampRoom(Room& room);
void wheelhouse(Room& room);
void crowsNest(Room& room);
void ballroom(Room& room);
void observationLounge(Room& room);
void bridge(Room& room);
void gatehouse(Room& room);
void spiralStair(Room& room);
void instrumentMakers(Room& room);
// From here the declarations leave the order of play: this room is level 89, and the next,
// transitRoom, is 90, yet clockVault further down is 83. Only the map's keys decide the number.
void astrolabeDoor(Room& room);
void transitRoom(Room& room);
void sextantLoft(Room& room);
void planisphereRoom(Room& room);
void nightClockRoom(Room& room);
void astronomersStudy(Room& room);
void clockVault(Room& room);
void lensGrinders(Room& room);
void refractorDoor(Room& room);
void meridianRoom(Room& room);
// Level 88, while orreryRoom is level 81. All these functions have the same type, so the compiler
// accepts two swapped entries without a word.
void orreryDoor(Room& room);
void shutterRoom(Room& room);
void chartLibrary(Room& room);
void orreryRoom(Room& room);
void archive(Room& room);
void planetarium(Room& room);
void telescopeCradle(Room& room);
void constellationRoom(Room& room);
void mirrorRoom(Room& room);
void meteoriteCabinet(Room& room);
void lampCrownRoom(Room& room);
void greatDome(Room& room);

// Builds a fresh table on each call. A new level needs both a declaration above and an entry in
// the map. Keys must be unique: a std::map keeps one entry per key, so a repeated number would
// silently lose one of its rooms.
LevelTable levelTable() {
  // clang-format off
  const std::map<int, void (*)(Room&)> rooms{
      {1, entranceHall},
      {2, study},
      {3, wineCellar},
      {4, parlour},
      {5, porch},
      {6, fuseRoom},
      {7, gamesRoom},
      {8, musicRoom},
      {9, library},
      {10, lanternRoom},
      {11, attic},
      {12, conservatory},
      {13, writingRoom},
      {14, nursery},
      {15, clockRoom},
      {16, laboratory},
      {17, mapRoom},
      {18, kitchen},
      {19, workshop},
      {20, tower},
      {21, portraitGallery},
      {22, bedroom},
      {23, laundry},
      {24, dressingRoom},
      {25, greatHall},
      {26, gateHall},
      {27, hallOfTheBoardGame},
      {28, chamberOfTheTwinLevers},
      {29, mosaicFloor},
      {30, starChamber},
      {31, tiltingTray},
      {32, scarabChamber},
      {33, drumHall},
      {34, sundialCourt},
      {35, scribesRoom},
      {36, wellShaft},
      {37, slidingSlabs},
      {38, hallOfMirrors},
      {39, treasury},
      {40, ringOfTheSun},
      {41, steppingStones},
      {42, hallOfPillars},
      {43, pottersWorkshop},
      {44, bellShrine},
      {45, hallOfTheRollingStones},
      {46, sortingChute},
      {47, hallOfTablets},
      {48, lampSanctuary},
      {49, turnstileLabyrinth},
      {50, innerSanctum},
      {51, gangway},
      {52, pursersOffice},
      {53, stateroom},
      {54, boilerRoom},
      {55, galley},
      {56, crewQuarters},
      {57, radioRoom},
      {58, chartRoom},
      {59, cargoHold},
      {60, captainsCabin},
      {61, engineRoom},
      {62, lifeboatDeck},
      {63, diningSaloon},
      {64, smokingRoom},
      {65, carpentersShop},
      {66, sickBay},
      {67, armoury},
      {68, mailRoom},
      {69, pumpRoom},
      {70, lampRoom},
      {71, wheelhouse},
      {72, crowsNest},
      {73, ballroom},
      {74, observationLounge},
      {75, bridge},
      {76, gatehouse},
      {77, spiralStair},
      {78, instrumentMakers},
      {79, telescopeCradle},
      {80, chartLibrary},
      {81, orreryRoom},
      {82, constellationRoom},
      {83, clockVault},
      {84, lensGrinders},
      {85, refractorDoor},
      {86, meridianRoom},
      {87, shutterRoom},
      {88, orreryDoor},
      {89, astrolabeDoor},
      {90, transitRoom},
      {91, sextantLoft},
      {92, planisphereRoom},
      {93, nightClockRoom},
      {94, archive},
      {95, planetarium},
      {96, mirrorRoom},
      {97, meteoriteCabinet},
      {98, lampCrownRoom},
      {99, astronomersStudy},
      {100, greatDome},
  };
  // clang-format on

  LevelTable table;
  for (const auto& [level, describe] : rooms) {
    // The init-capture copies the function pointer into the closure. Capturing by reference would
    // leave it pointing into the local map, which is gone once levelTable returns. For key 91 the
    // closure holds the address of sextantLoft and nothing else.
    table[level] = [describe = describe](Visit& visit) {
      // The Room lasts only for this call. A step or handler that runs later must therefore not
      // hold a reference to it; level functions take what they need from it, such as conditions
      // and answers, while they run.
      Room room(visit);
      describe(room);
    };
  }
  return table;
}

}  // namespace latchkey
