/*
 * Checks in what order an EventDispatcher calls its listeners, and how stop requests, list changes
 * and nested dispatches alter that order. Listeners append a letter or a phase to a local variable
 * of the test, so the finished string or vector is the call order itself. The flag given to
 * dispatchEvent decides whether capture listeners run at all, and with it which phase the plain
 * listeners see.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

struct Reg {
    char name;
    bool capture;
    int priority;
};

// Registers the rows in table order on a fresh dispatcher, so ties in priority can be judged by
// row position. The letter is copied into each lambda because r changes with every turn of the
// loop, while out is shared by reference to collect the calls.
std::string dispatchOrder(const std::vector<Reg>& regs, bool withCapture) {
    EventDispatcher d;
    std::string out;
    for (const auto& r : regs)
        d.addEventListener(
            "x", [&out, n = r.name](Event&) { out += n; }, r.capture, r.priority);
    Event e;
    e.type = "x";
    d.dispatchEvent(e, withCapture);
    return out;
}

} // namespace

TEST(EventDispatcher, OrderTable) {
    struct Case {
        const char* name;
        std::vector<Reg> regs;
        bool withCapture;
        const char* order;
    };
    // Higher priority goes first and equal priorities keep registration order: priorities 0, 5,
    // -1, 5 for a, b, c, d give "bdac". Priority is compared within a phase, not across phases: in
    // the capture case d (1) and b (0) both run before a, although a has 9.
    const Case cases[] = {
        {"registration order", {{'a', false, 0}, {'b', false, 0}, {'c', false, 0}}, false, "abc"},
        {"priority first",
         {{'a', false, 0}, {'b', false, 5}, {'c', false, -1}, {'d', false, 5}},
         false,
         "bdac"},
        {"capture first", {{'a', false, 9}, {'b', true, 0}, {'c', false, 0}, {'d', true, 1}}, true, "dbac"},
        {"capture skipped without capture phase", {{'a', true, 0}, {'b', false, 0}}, false, "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dispatchOrder(c.regs, c.withCapture), c.order) << c.name;
}

// A plain stop lets the other listeners of the current phase finish and skips the next phase: when
// a stops, b still runs but c and d do not. An immediate stop ends the dispatch right after the
// listener that asked for it, giving "a". Stopping from b, the last capture listener, shows that
// the request still holds when the phase changes.
TEST(EventDispatcher, StopPropagationFinishesCurrentPhase) {
    struct Case {
        const char* name;
        char stopper;
        bool immediate;
        const char* order;
    };
    // Registrations: capture a, b; others c, d.
    const Case cases[] = {
        {"stop in capture", 'a', false, "ab"},        {"immediate stop in capture", 'a', true, "a"},
        {"stop in target phase", 'c', false, "abcd"}, {"immediate stop in target phase", 'c', true, "abc"},
        {"stop by last capture", 'b', false, "ab"},
    };
    for (const auto& c : cases) {
        EventDispatcher d;
        std::string out;
        for (char n : std::string("abcd")) {
            d.addEventListener(
                "x",
                [&, n](Event& e) {
                    out += n;
                    if (n == c.stopper) c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
                },
                n == 'a' || n == 'b');
        }
        Event e;
        e.type = "x";
        d.dispatchEvent(e, true);
        EXPECT_EQ(out, c.order) << c.name;
        // Either kind of stop sets this flag, and it stays readable on the event after the
        // dispatch returns.
        EXPECT_TRUE(e.propagationStopped());
    }
}

TEST(EventDispatcher, ChangesDuringDispatch) {
    EventDispatcher d;
    std::string out;
    // Declared ahead of the listeners, which capture them by reference: c still holds 0 when the
    // first listener is registered and has its real id by the time the dispatch runs.
    ListenerId b = 0, c = 0;
    ListenerId a = d.addEventListener("x", [&](Event&) {
        out += 'a';
        d.removeEventListener(c); // later one: not called
        // Priority 99 would place n ahead of a and b, so its absence from "ab" shows that the
        // running dispatch does not pick up additions.
        d.addEventListener(
            "x", [&](Event&) { out += 'n'; }, false, 99); // next dispatch only
    });
    b = d.addEventListener("x", [&](Event&) {
        out += 'b';
        d.removeEventListener(b); // itself: safe
    });
    c = d.addEventListener("x", [&](Event&) { out += 'c'; });
    Event e;
    e.type = "x";
    d.dispatchEvent(e);
    EXPECT_EQ(out, "ab");
    EXPECT_TRUE(d.hasListener(a));
    EXPECT_FALSE(d.hasListener(b));
    EXPECT_FALSE(d.hasListener(c));
    out.clear();
    // Without this removal a would run again and add a second n listener, and the count of 1 below
    // would fail. As b and c went during the first dispatch, n is the sole listener left.
    d.removeEventListener(a);
    Event e2;
    e2.type = "x";
    d.dispatchEvent(e2);
    EXPECT_EQ(out, "n");
    d.removeEventListener(a); // already removed
    d.removeEventListener(12345);
    EXPECT_EQ(d.listenerCount("x"), 1u);
    EXPECT_EQ(d.listenerCount("y"), 0u);
}

// The phase a plain listener sees depends on the dispatch: BUBBLING when capture listeners are run
// first, AT_TARGET when they are left out. The capture listener also cancels the default action,
// which the caller reads from the event afterwards.
TEST(EventDispatcher, TypesPhaseAndDefault) {
    EventDispatcher d;
    std::vector<EventPhase> phases;
    d.addEventListener(
        "x",
        [&](Event& e) {
            phases.push_back(e.phase);
            e.preventDefault();
        },
        true);
    d.addEventListener("x", [&](Event& e) { phases.push_back(e.phase); });
    d.addEventListener("y", [&](Event&) { FAIL(); });
    Event e;
    e.type = "x";
    EXPECT_FALSE(e.isDefaultPrevented());
    d.dispatchEvent(e, true);
    EXPECT_TRUE(e.isDefaultPrevented());
    EXPECT_EQ(phases, (std::vector<EventPhase>{EventPhase::CAPTURING, EventPhase::BUBBLING}));
    phases.clear();
    Event f;
    f.type = "x";
    d.dispatchEvent(f);
    EXPECT_EQ(phases, (std::vector<EventPhase>{EventPhase::AT_TARGET}));
}

// A dispatch from inside a listener, on this dispatcher or another, runs its
// own listeners and leaves the outer dispatch's list as it was.
TEST(EventDispatcher, NestedDispatchesKeepTheOuterList) {
    EventDispatcher d, other;
    std::string out;
    other.addEventListener("x", [&](Event&) { out += 'o'; });
    d.addEventListener("x", [&](Event&) {
        out += 'a';
        Event inner;
        inner.type = "y";
        d.dispatchEvent(inner);
        Event elsewhere;
        elsewhere.type = "x";
        other.dispatchEvent(elsewhere);
    });
    d.addEventListener("y", [&](Event&) { out += 'y'; });
    d.addEventListener("x", [&](Event&) { out += 'b'; });
    d.addEventListener(
        "x", [&](Event&) { out += 'c'; }, true);
    // Listener a dispatches "y" on the same dispatcher and "x" on the other one before it returns,
    // so y and o fall between a and b: "ayob". With capture on, c comes first and the rest is
    // unchanged.
    for (bool capture : {false, true}) {
        out.clear();
        Event e;
        e.type = "x";
        d.dispatchEvent(e, capture);
        EXPECT_EQ(out, capture ? "cayob" : "ayob");
    }
}
