/*
 * Checks that the vacuum race and its tutorial have been put together with the parts their code
 * needs. Each public check collects its findings in a list through a Report function, which also
 * logs them, and an empty list means nothing was found. The checks carry on after a problem, so
 * one run shows as many as possible; they stop early only where the next test would need the
 * missing part. The scenes are taken as const and are not changed.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/playground/vacuum_scene.h"

namespace {

using Report = std::function<void(const std::string&)>;

// The poses the race plays on every robot.
constexpr const char* kRobotAnimations[] = {"idle",    "move",     "wow",       "wow_on",     "wow_off",
                                            "light",   "magnet",   "magnet_on", "magnet_off", "slow",
                                            "slow_on", "slow_off", "ending_01", "ending_02"};

// The name is put in front of each message, so the same checks can tell characters[0],
// characters[1] and tami apart.
void CheckRobot(const VacuumCleanerCharacter* robot, const std::string& name, const Report& report) {
    if (robot == nullptr) {
        report(name + " is missing");
        return;
    }
    const engine::Object& object = robot->Owner();
    const auto* body = object.GetComponent<engine::Rigidbody2D>();
    // Gravity is looked at only on a dynamic body, so a robot with the wrong body gets one message
    // here and not two.
    if (body == nullptr || body->Type() != engine::BodyType::Dynamic)
        report(name + " has no dynamic body: no force could steer it");
    else if (body->GravityScale() != 0)
        report(name + "'s body falls under gravity");
    const auto* collider = object.GetComponent<engine::Collider2D>();
    if (collider == nullptr || collider->IsTrigger())
        report(name + " has no solid collider: it would meet no dust and no wall");
    // Here an enabled component is the problem: a robot that steers from the start could move
    // before play begins.
    if (robot->Enabled())
        report(name + "'s steering starts on; only the start of play switches it on");
    if (!robot->magnetArea || !robot->magnetArea->GetComponent<VacuumMagnetArea>())
        report(name + "'s magnetArea is missing");
    if (!robot->particleTail)
        report(name + "'s particleTail is missing");
    const auto* skeleton = object.GetComponentInChildren<engine::SkeletonAnimation>(true);
    // Ends here because the animation names below can only be looked up in a skeleton. Everything
    // before this has already been reported.
    if (skeleton == nullptr) {
        report(name + " has no skeleton");
        return;
    }
    for (const char* animation : kRobotAnimations)
        if (skeleton->Data().FindAnimation(animation) == nullptr)
            report(name + "'s skeleton lacks the animation \"" + animation + "\"");
}

// The returned function keeps a reference to the caller's list, so it must not be used after that
// list is gone. The log line carries the scene's name in front; the stored line does not.
Report Reporter(const char* who, std::vector<std::string>& problems) {
    return [who, &problems](const std::string& line) {
        engine::LogError(std::string(who) + ": " + line);
        problems.push_back(line);
    };
}

}  // namespace

std::vector<std::string> CheckVacuumScene(const VacuumCleanerScene& scene) {
    std::vector<std::string> problems;
    const Report report = Reporter("VacuumCleanerScene", problems);
    CheckRobot(scene.characters[0].Get(), "characters[0]", report);
    CheckRobot(scene.characters[1].Get(), "characters[1]", report);
    // A null robot was already reported by CheckRobot, so it is skipped here and not reported
    // twice.
    if (scene.characters[0] && !scene.characters[0]->objMoveEffect)
        report("characters[0]'s objMoveEffect is missing: a held finger would show nothing");
    if (scene.itemTemplates.size() != 5)
        report("itemTemplates holds " + std::to_string(scene.itemTemplates.size()) +
               " templates, not 5 (two dust, lightning, magnet, slow-down)");
    if (!scene.trItems)
        report("trItems is missing: no item could be made");
    // The emptiness test has to come first, since reading entry 0 of an empty list is undefined.
    // Only the first cushion is examined.
    if (scene.listCushion.empty() || !scene.listCushion[0]) {
        report("listCushion is empty: no cushion grows");
    } else {
        const engine::Object& cushion = scene.listCushion[0]->Owner();
        if (cushion.Name() != VacuumCleanerCushion::kObjectName)
            report("listCushion[0] is not named " + std::string(VacuumCleanerCushion::kObjectName));
        const auto* collider = cushion.GetComponent<engine::Collider2D>();
        if (collider == nullptr || collider->IsTrigger())
            report("listCushion[0] has no solid collider: it would block nothing");
        // A cushion has to start at x scale 0, so that it is not there until it grows.
        if (cushion.LocalScale().x != 0)
            report("listCushion[0] starts grown");
    }
    // The null test stands first, so the three sizes are read only from a gauge that exists. The
    // entries themselves are not tested.
    if (!scene.gauge || scene.gauge->listIcon.size() != 2 || scene.gauge->listPosition.size() != 2 ||
        scene.gauge->listCharacter.size() != 2)
        report("gauge needs 2 icons, 2 markers and 2 robots");
    if (scene.listCountDown.size() != 4)
        report("listCountDown holds " + std::to_string(scene.listCountDown.size()) + " objects, not 4");
    // The size is compared with the highest index used before either slot is read. The slot
    // between the two may be empty without a report.
    if (scene.particles.size() <= VacuumCleanerScene::kFinishBurst ||
        !scene.particles[VacuumCleanerScene::kSparkle] || !scene.particles[VacuumCleanerScene::kFinishBurst])
        report("particles lacks the sparkle [0] or the finishing burst [2]");
    if (!scene.animMagic)
        report("animMagic is missing: the opponent appears without its effect");
    return problems;
}

std::vector<std::string> CheckVacuumTutorial(const VacuumCleanerTutorial& scene) {
    std::vector<std::string> problems;
    const Report report = Reporter("VacuumCleanerTutorial", problems);
    CheckRobot(scene.tami.Get(), "tami", report);
    // More dust than kGoal is accepted; with less, the tutorial could never reach its end.
    if (scene.items.size() < static_cast<size_t>(VacuumCleanerTutorial::kGoal))
        report("items holds " + std::to_string(scene.items.size()) + " dust, fewer than the " +
               std::to_string(VacuumCleanerTutorial::kGoal) + " that end the tutorial");
    // The picture has to exist and be inactive, and its state is read only once it is known to
    // exist.
    if (!scene.tutorial)
        report("tutorial, the instruction picture, is missing");
    else if (scene.tutorial->ActiveSelf())
        report("tutorial shows before the scene has opened");
    // Only the first slot is needed here, unlike the race, which also needs its finishing burst.
    if (scene.particles.empty() || !scene.particles[0])
        report("particles lacks the sparkle [0]");
    return problems;
}
