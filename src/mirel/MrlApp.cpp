/*
 * Brings the engine up in a fixed order and takes it down again. The constructor sets the store
 * and sound, resets the tweener, runs the program's defaults and only then makes the root, so the
 * root's code finds all of these ready. The destructor ends the screens, then the root, and closes
 * the sound last, so teardown code runs while the output is still open.
 */
#include "mirel/MrlApp.h"

#include "mirel/MrlGraphics.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Statics.h"
#include "platform/Tweener.h"

namespace mirel {

// The stage size is read when the returned maker runs, not when it is built.
MrlRootMaker MrlApp::rootWith(MrlStateClass firstScreen, std::string fontName) {
    return [first = std::move(firstScreen), font = std::move(fontName)](platform::Host& host) {
        platform::Stage& stage = host.stage();
        return std::make_shared<MrlGame>(stage.stageWidth(), stage.stageHeight(), first, 1, font,
                                         host.stagePtr());
    };
}

MrlApp::MrlApp(platform::Host& host, Setup setup) : MrlDriver(host), _host(host) {
    if (!setup.root) throw std::invalid_argument("MrlApp: no root to make");
    if (setup.store) platform::LocalStore::install(setup.store);
    if (setup.soundDevice)
        platform::Audio::openDevice();
    else
        platform::Audio::setBackend(setup.sound);

    // The tweening facility's defaults come first: nothing may tween before.
    platform::Tweener::shared().reset(platform::Clock::getTimer());
    if (setup.staticDefaults) setup.staticDefaults();

    _root = setup.root(host);
    if (!_root) throw std::runtime_error("MrlApp: the root could not be made");
    host.stage().addChild(_root);

    if (setup.afterFirstFrame || setup.afterFirstPicture) {
        // The count starts at the first ENTER_FRAME after construction: afterFirstFrame runs on
        // the second, afterFirstPicture on the third, where the listener also removes itself.
        _firstFrames = host.stage().addEventListener(
            platform::events::ENTER_FRAME,
            [this, seen = 0, second = std::move(setup.afterFirstFrame),
             third = std::move(setup.afterFirstPicture)](platform::Event&) mutable {
                ++seen;
                if (seen == 2 && second) second();
                if (seen < 3) return;
                _host.stage().removeEventListener(_firstFrames);
                // Zero tells the destructor that there is no listener left to remove.
                _firstFrames = 0;
                if (third) third();
            });
    }
}

MrlApp::~MrlApp() {
    // The listener captures this, so it must be off the stage before the object goes.
    if (_firstFrames) _host.stage().removeEventListener(_firstFrames);
    // Screens first, the current one first, so none outlives the root's devices.
    for (auto it = _root->stateStack.rbegin(); it != _root->stateStack.rend(); ++it)
        (*it)->destroy();
    _root->destroy();
    _host.stage().removeChild(_root);
    platform::Audio::close();
}

void MrlApp::resetStatics() {
    MrlGraphics::resetStatics();
    platform::resetStatics();
}

} // namespace mirel
