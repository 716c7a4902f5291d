#pragma once

#include "mirel/MrlObject.h"
#include "mirel/MrlRect.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirel {

// One node of the overlap tree, built afresh for every test over the world
// rectangle. Objects go down only to the quarters they touch; an object that
// covers a node stays in its lists and is copied into every quarter below.
// The operation in progress lives in statics: one test at a time, and a
// callback must not start another.
class MrlQuadTree : public MrlRect {
public:
    // True counts the pair as an overlap.
    using Callback = std::function<bool(const MrlObjectPtr&, const MrlObjectPtr&)>;
    using List = std::vector<std::weak_ptr<MrlObject>>;

    static constexpr int A_LIST = 0;
    static constexpr int B_LIST = 1;
    // Minimum node size, set when a root is built.
    static double _min;
    static MrlObjectPtr _o;
    static double _ol, _ot, _or, _ob;
    static int _oa;
    static Callback _oc;

    List _listA;
    List _listB;
    std::shared_ptr<MrlQuadTree> _nw, _ne, _se, _sw;
    bool _canSubdivide = false;
    double _l, _r, _t, _b;
    double _hw, _hh;
    double _mx, _my;

    // A quarter starts with copies of its parent's lists.
    MrlQuadTree(double x, double y, double width, double height, const MrlQuadTree* parent = nullptr);

    // Called on the root. A group brings its present, existing members
    // (groups within it by the same rule) and then itself, each when solid.
    void add(const MrlObjectPtr& object, int list);
    void addObject();
    void addToList();
    bool overlap(bool both = true, const Callback& callback = nullptr);
    // Tests the object in progress against the list in use, from `start` on.
    bool overlapNode(std::optional<size_t> start = std::nullopt);

    // Drops the operation's object and callback.
    static void clearOperation();

private:
    void place(const MrlObjectPtr& object);
    MrlQuadTree& quarter(std::shared_ptr<MrlQuadTree>& slot, double x, double y);
    List& listInUse() { return _oa == A_LIST ? _listA : _listB; }
};

using MrlQuadTreePtr = std::shared_ptr<MrlQuadTree>;

} // namespace mirel
