// Default base of the description objects and the only ways child objects
// are copied, handed over, deleted and reordered.
//
// Predefined objects (creation level -1) are shared: clone answers the object
// itself and deleteChild leaves it alive. The helpers exist for the object
// and list types the library keeps (instantiated in ddl.cpp).
#ifndef DDL_DDLREPRESENTATION_DDL_H
#define DDL_DDLREPRESENTATION_DDL_H

#include <ddl/ddlrepresentation/ddl_intf.h>

namespace ddl
{

class DDL : public IDDL
{
public:
    ~DDL() override = default;

    bool isInitialized() const override { return true; }
    bool isPredefined() const override { return false; }
    /// Follows getCreationLevel() of the subclass: level above 0.
    bool isOverwriteable() const override { return getCreationLevel() > 0; }
    int getCreationLevel() const override { return 0; }

    /// Names equal ignoring letter case; false when either is null.
    static bool isEqual(IDDL* lhs, IDDL* rhs);
    /// lhs's name before rhs's by byte order; false for a null lhs, true for
    /// a null rhs.
    static bool isSorted(IDDL* lhs, IDDL* rhs);

    /// A copy by T's copy constructor; a predefined object itself; null for
    /// null.
    template <typename T>
    static T* clone(T* object);
    /// The object itself.
    template <typename T>
    static T* ref(T* object);
    /// Deletes the object unless it is predefined; answers null when it was
    /// deleted, else the object (so a predefined one keeps its place).
    template <typename T>
    static T* deleteChild(T* object);
    /// Moves the entry at from to index to. ERR_POINTER for a null list,
    /// ERR_OUT_OF_RANGE (list unchanged) for an index outside it.
    template <typename L>
    static Result moveChild(L* list, int from, int to);
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDL_H
