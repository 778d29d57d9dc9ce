#include "foundation/groups.h"

namespace nz::foundation {

void removeChildren(platform::display::Group& group) {
    while (group.numChildren() > 0) {
        auto last = group.child(group.numChildren() - 1);  // held: removal drops the group's own
        last->removeSelf();
    }
}

}  // namespace nz::foundation
