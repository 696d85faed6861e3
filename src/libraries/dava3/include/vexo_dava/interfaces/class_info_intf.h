// The description of a component class (class identifier, label, the
// interfaces it provides or needs, named versions) and of one registered
// object. The records cross deliverable borders as ranges over arrays that
// the declaring plug-in keeps as static data.
#ifndef VEXO_DAVA_INTERFACES_CLASS_INFO_INTF_H
#define VEXO_DAVA_INTERFACES_CLASS_INFO_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/version.h>

namespace vexo
{
namespace dava
{
namespace ant
{

/// One interface that a class provides or needs.
struct tDependencyDescription
{
    enum eDescriptionType : tInt32
    {
        /// The class needs an object with this interface.
        DT_REQUIRE = 0,
        /// The class's objects expose this interface.
        DT_PROVIDE = 1,
        /// The class uses such an object when one is there.
        DT_REQUIRE_OPTIONAL = 2
    };

    eDescriptionType m_nType;
    const tChar* m_strIid;
};

/// A version with the name of what it versions ("vexo::dava", "vexo").
struct tNamedVersion
{
    const tChar* m_strName;
    vexo_util::tVersion m_sVersion;
};

/**
 * Description of a component class. Every call on one object returns the
 * same pointers; texts and arrays are static data of the declaring plug-in.
 */
class IClassInfo : public IObject
{
public:
    VEXO_DAVA_IID(IClassInfo, "class_info.ant.dava.vexo.iid");

    virtual const tChar* GetCID() const = 0;
    virtual const tChar* GetCLabel() const = 0;
    virtual iterator_adapter<const tDependencyDescription, pointer_iterator>
    GetCDependencies() const = 0;
    virtual iterator_adapter<const tNamedVersion, pointer_iterator> GetCVersions() const = 0;

protected:
    ~IClassInfo() = default;
};

/// The class description of one object plus the name it is registered under.
class IObjectInfo : public IClassInfo
{
public:
    VEXO_DAVA_IID(IObjectInfo, "object_info.ant.dava.vexo.iid");

    /// The runtime passes the object's name when it registers the object.
    virtual tVoid SetOID(const tChar* i_strOID) = 0;
    virtual const tChar* GetOID() const = 0;

protected:
    ~IObjectInfo() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_CLASS_INFO_INTF_H
