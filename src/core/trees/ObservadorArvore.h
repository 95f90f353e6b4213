#pragma once

namespace qb::core {

class NoArvore;

// Told of every change of an ArvoreCaminhos, in the order an item model needs:
// the "about to" call comes while the tree still has its old shape, the matching
// closing call once the change is done. Rows are positions among the parent's
// children; the root node stands for the top level.
class ObservadorArvore {
public:
    virtual ~ObservadorArvore() = default;

    // One new child (possibly with a whole chain below it) goes to row `linha`
    // of `pai`, which is the parent's last position.
    virtual void aboutToAppend(const NoArvore* pai, int linha) = 0;
    virtual void appended() = 0;
    virtual void iconChanged(const NoArvore* no) = 0;
    virtual void textChanged(const NoArvore* no) = 0;
    virtual void aboutToClear() = 0;
    virtual void cleared() = 0;
    // Children `primeira`..`ultima` of `pai`, with everything below them.
    virtual void aboutToRemove(const NoArvore* pai, int primeira, int ultima) = 0;
    virtual void removed() = 0;
};

} // namespace qb::core
