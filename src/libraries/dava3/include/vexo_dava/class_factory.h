// The class factory of a plug-in, over the plug-in's class list:
//
//     typedef vexo::dava::ant::class_factory<cMyService, cMyFilter> tFactory;
//
// Every class needs a class description (<vexo_dava/class_info.h>) and a
// default constructor. Classes are found by a chain of identifier
// comparisons in list order; the first match wins.
#ifndef VEXO_DAVA_CLASS_FACTORY_H
#define VEXO_DAVA_CLASS_FACTORY_H

#include <vexo_dava/class_info.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

#include <exception>

namespace vexo
{
namespace dava
{
namespace ant
{

template <typename... Classes>
class class_factory : public catwo::object<IClassFactory>
{
public:
    /// The walks over the class list; the empty list ends them.
    template <typename... Rest>
    struct dispatch
    {
        static tResult CreateInstance(const tChar*, iobject_ptr<IObject>&, const tChar*)
        {
            return ERR_NO_CLASS;
        }

        static tVoid AddClassInfo(iobject_enum<const IClassInfo>&) {}
    };

    template <typename First, typename... Rest>
    struct dispatch<First, Rest...>
    {
        static tResult CreateInstance(const tChar* i_strCID, iobject_ptr<IObject>& o_pObject,
                                      const tChar* i_strName)
        {
            if (!vexo_util::cStringUtil::IsEqual(get_class_id<First>(), i_strCID,
                                                 vexo_util::cStringUtil::InvalidPos))
            {
                return dispatch<Rest...>::CreateInstance(i_strCID, o_pObject, i_strName);
            }
            // Mostly the class's constructor throws; nothing may pass the border.
            try
            {
                object_ptr<IObject> pCreated = make_object_ptr<First>();
                if (!pCreated)
                {
                    return ERR_MEMORY;
                }
                o_pObject.Reset(pCreated);
                if (o_pObject.Get() == nullptr)
                {
                    return ERR_INVALID_INTERFACE;
                }
                return ERR_NOERROR;
            }
            catch (const tResult& oResult)
            {
                return oResult;
            }
            catch (const std::exception& oException)
            {
                return tResult(ERR_FAILED, oException.what(), __LINE__, __FILE__, "CreateInstance");
            }
            catch (...)
            {
                return ERR_UNKNOWN;
            }
        }

        static tVoid AddClassInfo(iobject_enum<const IClassInfo>& o_oClasses)
        {
            o_oClasses.PushObject(get_class_info<First>());
            dispatch<Rest...>::AddClassInfo(o_oClasses);
        }
    };

    class_factory() = default;
    ~class_factory() override = default;

    tResult CreateInstance(const tChar* i_strCID, iobject_ptr<IObject>& o_pObject,
                           const tChar* i_strName) const override
    {
        if (i_strCID == nullptr)
        {
            return ERR_POINTER;
        }
        if (*i_strCID == '\0')
        {
            return tResult(ERR_INVALID_ARG, "CID is empty", __LINE__, __FILE__, "CreateInstance");
        }
        return dispatch<Classes...>::CreateInstance(i_strCID, o_pObject, i_strName);
    }

    /// Appends after what @p o_oClasses holds; entries it refuses are skipped.
    tResult GetClasses(iobject_enum<const IClassInfo>& o_oClasses) const override
    {
        // Appending may throw (an enumeration out of memory); no exception
        // may pass the border.
        try
        {
            dispatch<Classes...>::AddClassInfo(o_oClasses);
        }
        catch (...)
        {
            return kiwi::detail::current_exception_to_result(__FILE__, __LINE__, "GetClasses");
        }
        return ERR_NOERROR;
    }
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_CLASS_FACTORY_H
