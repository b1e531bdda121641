#pragma once
// levelmanager_KT: runs one mission. At the start it reads the chosen level, dresses the tiger,
// places the robot, spawns the layout and sets the counters; after the story it brings in the body
// the level starts in. During play it is the hub that zones, enemies and pickups report to, and it
// runs the success and failure sequences that end in the outcome panels. It also owns the four
// bodies and the changes between them.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class levelmanager_KT : public mf::Behaviour {
  MF_COMPONENT(levelmanager_KT, mf::Behaviour)
public:
  static constexpr int kLevelCount = 40;

  static mf::Ref<levelmanager_KT> instance;
  mf::List<mf::Ref<mf::SceneObject>> levels;
  int selectedlevel = 0;
  int selectedgun = 0;
  int i = 0;
  int remaintargets = 0;
  int coinsearned = 0;
  int decrease_Enemy = 0;
  mf::List<int> targets;
  mf::List<int> targetcoins;
  mf::List<mf::Ref<mf::SceneObject>> players;
  mf::List<mf::Ref<mf::SceneObject>> controls;
  mf::List<mf::Ref<mf::SceneObject>> cameras;
  mf::List<mf::Ref<mf::SceneObject>> Trans;
  mf::List<mf::Ref<mf::SceneObject>> playerpos;
  mf::List<mf::Ref<mf::SceneObject>> remote;
  mf::List<mf::Ref<mf::SceneObject>> R_Camera;
  mf::List<mf::Ref<mf::SceneObject>> player1_colours;
  mf::List<mf::Ref<mf::SceneObject>> player2_colours;
  mf::List<mf::Ref<mf::SceneObject>> player3_colours;
  mf::Ref<mf::SceneObject> minimap;
  mf::Ref<mf::SceneObject> currentplayer;
  mf::Ref<mf::SceneObject> env;
  mf::Ref<mf::SceneObject> windance;
  mf::Ref<mf::ui::Text> enemies_remain;
  mf::Ref<mf::ui::Text> coinstext;
  mf::Ref<mf::ui::Text> total_enemies;
  mf::List<std::string> dinoavat;  // skeleton avatar names
  mf::List<std::string> dinoanim;  // animation controller assets
  mf::Ref<mf::SceneObject> currentlevelz;
  mf::Ref<mf::SceneObject> othercanvas;
  mf::Ref<mf::SceneObject> story;
  mf::Ref<mf::SceneObject> nextMission;
  mf::Ref<mf::SceneObject> enemycoinsprefab;
  mf::Ref<mf::SceneObject> enemycoins;
  bool gift = false;

  // The form (0 robot, 1 tiger, 2 car, 3 flying car) that a level starts in, from its level file;
  // -1 outside 1 to 40.
  static int startForm(int level);

  // The coins the end point moved towards "Cash", still to be saved; the win saves them together
  // with its unlock and reward. 0 when the end point was not reached.
  int coinsToBank() const { return coinsBanked_ ? coinsearned : 0; }
  // The level's follow-up objective still holds a charge (`blast`) to set off: such a
  // mission ends at the charge whichever of its targets is done last, so a last zone brings the
  // follow-up as a last kill does, and the car is given back to fly to it.
  bool chargeToCome() const;

  void countfunt();
  void coinscount(int coinsreceived);
  void failcall();
  void callEndPoint();
  void callForSuccess();
  void cointextz();
  void delaystartup();
  void oKstatement();

  void RobotoTiger();
  void TigertoRobot();
  void RobotoCar();
  void CartoRobot();
  void CartoFlyingCar();
  void FlyingCartoCar();

  // Delayed steps, scheduled by name.
  void missionCall();
  void CallCamera();
  void OffCamea();
  void victorydance();
  void waitfail();
  void waitsuccess();
  void soundstory();
  void rt();
  void tr();
  void rc();
  void cr();


protected:
  void awake() override;
  void start() override;

private:
  // Poses the new body where the old one stood and hides the old one behind the effect.
  void beginChange(int from, int to, int effect, float lift, const char* followUp, float delay);
  void finishChange(int to, int effect);
  void instantChange(int from, int to);
  void follow(mf::SceneObject& body);
  std::string coinText(const char* firstColour) const;
  void setActiveAll(const mf::List<mf::Ref<mf::SceneObject>>& objects, bool active);
  // The change effects' tiger models take the look of the chosen coat's model.
  void dressChangeEffects(const mf::List<mf::Ref<mf::SceneObject>>& coat);

  bool coinsBanked_ = false;  // the end point banked the coins earned (once per mission)
};
