// Guard of a temporary list of child objects (in use over elements): unless
// released, its destructor destroys the entries and leaves null (or the
// predefined object) in each slot. The vector itself is neither cleared nor
// freed.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLAUTOVEC_H
#define VEXO_DDL_DDLREPRESENTATION_DDLAUTOVEC_H

#include <vexo_ddl/ddlrepresentation/ddl.h>

#include <vector>

namespace vexo_ddl
{

template <typename T>
class cDDLAutoVec
{
public:
    explicit cDDLAutoVec(std::vector<T*>* pvecChildren = nullptr) : m_pvecChildren(pvecChildren) {}
    cDDLAutoVec(const cDDLAutoVec&) = delete;
    cDDLAutoVec& operator=(const cDDLAutoVec&) = delete;

    ~cDDLAutoVec()
    {
        if (m_pvecChildren != nullptr)
        {
            for (T*& poChild : *m_pvecChildren)
            {
                poChild = cDDL::DeleteChild(poChild);
            }
        }
    }

    /// Releases the current list without destroying anything and guards @p pvecChildren.
    tVoid Set(std::vector<T*>* pvecChildren) { m_pvecChildren = pvecChildren; }
    /// Releases the current list without destroying anything.
    tVoid Reset() { m_pvecChildren = nullptr; }

private:
    std::vector<T*>* m_pvecChildren;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLAUTOVEC_H
