/*
 * Pointer and key events sent to a 480 x 320 headless host reach the engine's static keys and
 * mouse objects through stage listeners. Each host step then raises ENTER_FRAME, where the
 * engine's input is updated before onFrame runs, so per-frame test code reads the input state of
 * its own frame. The host must exist before the driver that is built on it.
 */
#pragma once

#include "EngineFixture.h"
#include "mirel/MrlDriver.h"
#include "mirel/MrlKeyboard.h"
#include "mirel/MrlMouse.h"
#include "platform/Host.h"

#include <functional>
#include <memory>
#include <vector>

// A headless stage wired to the engine's keyboard and pointer the way the
// root wires them: device listeners first, then a frame listener that steps
// input and runs the test's per-frame code.
class InputTest : public EngineTest {
protected:
    std::unique_ptr<platform::HeadlessHost> host;
    std::unique_ptr<mirel::MrlDriver> drive;
    std::function<void()> onFrame;
    std::vector<platform::ListenerId> ids;

    void SetUp() override {
        EngineTest::SetUp();
        host = std::make_unique<platform::HeadlessHost>(480, 320);
        drive = std::make_unique<mirel::MrlDriver>(*host);
        mirel::MrlGraphics::_stage = host->stagePtr();
        auto& s = host->stage();
        namespace ev = platform::events;
        ids.push_back(
            s.addEventListener(ev::KEY_DOWN, [](auto& e) { mirel::MrlGraphics::keys->handleKeyDown(e); }));
        ids.push_back(
            s.addEventListener(ev::KEY_UP, [](auto& e) { mirel::MrlGraphics::keys->handleKeyUp(e); }));
        ids.push_back(s.addEventListener(ev::MOUSE_DOWN,
                                         [](auto& e) { mirel::MrlGraphics::mouse->handleMouseDown(e); }));
        ids.push_back(
            s.addEventListener(ev::MOUSE_UP, [](auto& e) { mirel::MrlGraphics::mouse->handleMouseUp(e); }));
        // The pointer leaving counts as a release, so a button held at that moment does not stay
        // held in the engine.
        ids.push_back(
            s.addEventListener(ev::MOUSE_OUT, [](auto& e) { mirel::MrlGraphics::mouse->handleMouseUp(e); }));
        ids.push_back(s.addEventListener(ev::MOUSE_OVER,
                                         [](auto& e) { mirel::MrlGraphics::mouse->handleMouseOver(e); }));
        ids.push_back(s.addEventListener(ev::ENTER_FRAME, [this](auto&) {
            // A fixed thirtieth of a second keeps results independent of real time.
            mirel::MrlGraphics::elapsed = 1.0 / 30;
            mirel::MrlGraphics::updateInput();
            if (onFrame) onFrame();
        }));
    }
    void TearDown() override {
        // The closure goes first because it may refer to a test's own members; the driver goes
        // before the host it was built on.
        onFrame = nullptr;
        drive.reset();
        host.reset();
    }
    mirel::MrlKeyboard& keys() { return *mirel::MrlGraphics::keys; }
    mirel::MrlMouse& mouse() { return *mirel::MrlGraphics::mouse; }
};
