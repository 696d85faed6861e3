// Enumerations of objects across plug-in borders. The caller owns a concrete
// object_enum and passes it as iobject_enum<I>&; the callee pushes one object
// at a time. Only virtual calls cross, so converting, appending and the
// container's memory always stay in the module that owns the enumeration.
//
//     object_enum<const IClassInfo> oClasses;
//     pFactory->GetClasses(oClasses);
//     for (const auto& pClass : oClasses) { ... }
#ifndef VEXO_DAVA_OBJECT_LIST_H
#define VEXO_DAVA_OBJECT_LIST_H

#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <initializer_list>
#include <iterator>
#include <list>
#include <type_traits>
#include <utility>

namespace vexo
{
namespace dava
{
namespace ant
{

/**
 * Abstract enumeration of pointers to @p INTERFACE_TYPE. Slot order:
 * PushObject, GetObjects, GetSize. Never destroyed through this type.
 */
template <typename INTERFACE_TYPE>
class iobject_enum
{
public:
    typedef iobject_ptr<INTERFACE_TYPE> value_type;

    /// Appends one object.
    virtual tResult PushObject(value_type const& i_pObject) = 0;
    /// Appends every item to @p o_oObjects, which is not cleared first.
    virtual tResult GetObjects(iobject_enum<INTERFACE_TYPE>& o_oObjects) const = 0;
    virtual tSize GetSize() const = 0;

    iobject_enum() = default;
    iobject_enum(const iobject_enum&) = default;
    iobject_enum& operator=(const iobject_enum&) = default;

protected:
    ~iobject_enum() = default;
};

/// Declared push options; PushObject appends whatever the option.
enum object_enum_push_option : tUInt32
{
    eNone = 0,
    eNoDuplicates = 1
};

/**
 * The three operations over a container of object_ptr<T> that it references
 * but does not own. @p T is what the container stores, @p INTERFACE_TYPE
 * what the enumeration accepts and delivers: a newer @p T filters the
 * pushed objects by what they implement.
 */
template <typename T, typename INTERFACE_TYPE, template <typename...> class CONTAINER>
class object_enum_base : public iobject_enum<INTERFACE_TYPE>
{
public:
    typedef CONTAINER<object_ptr<T>> container_type;
    typedef object_ptr<T> value_type;
    typedef iobject_enum<INTERFACE_TYPE> base_type;

    explicit object_enum_base(container_type* i_pContainer)
        : m_pContainer(i_pContainer), m_ui32PushOption(eNone)
    {
    }

    /// ERR_NOT_INITIALIZED when detached, ERR_INVALID_INTERFACE for an empty
    /// pointer or an object without @p T; nothing is stored then.
    tResult PushObject(typename base_type::value_type const& i_pObject) override
    {
        if (m_pContainer == nullptr)
        {
            return ERR_NOT_INITIALIZED;
        }
        value_type pObject(i_pObject);
        if (!pObject)
        {
            return ERR_INVALID_INTERFACE;
        }
        m_pContainer->push_back(std::move(pObject));
        return ERR_NOERROR;
    }

    /// Items that @p o_oObjects refuses are skipped.
    tResult GetObjects(base_type& o_oObjects) const override
    {
        if (m_pContainer == nullptr)
        {
            return ERR_NOT_INITIALIZED;
        }
        // A copy of the items present now: the target may be this
        // enumeration, share its container, or change it while it is filled.
        const container_type oItems(*m_pContainer);
        for (const value_type& pItem : oItems)
        {
            PushConverted(pItem, o_oObjects);
        }
        return ERR_NOERROR;
    }

    tSize GetSize() const override
    {
        return m_pContainer != nullptr ? static_cast<tSize>(m_pContainer->size()) : 0;
    }

    /// Detaches from the container; its items are left alone.
    tVoid Reset()
    {
        m_pContainer = nullptr;
    }

    tVoid SetPushOption(tUInt32 i_ui32Option)
    {
        m_ui32PushOption = i_ui32Option;
    }

    virtual ~object_enum_base()
    {
        Reset();
    }

private:
    object_enum_base() = delete;
    object_enum_base(const object_enum_base&) = delete;
    object_enum_base(object_enum_base&&) = delete;
    object_enum_base& operator=(const object_enum_base&) = delete;
    object_enum_base& operator=(object_enum_base&&) = delete;

    tVoid SetContainerRef(container_type* i_pContainer)
    {
        m_pContainer = i_pContainer;
    }

    static tVoid PushConverted(const value_type& i_pItem, base_type& o_oObjects)
    {
        // A local copy: the item may move when the target is this container.
        const object_ptr<INTERFACE_TYPE> pItem(i_pItem);
        if (pItem)
        {
            o_oObjects.PushObject(pItem);
        }
    }

    container_type* m_pContainer;
    tUInt32 m_ui32PushOption;
};

/// The enumeration that owns its container; attached to it for its life.
template <typename T, typename INTERFACE_TYPE = T, template <typename...> class CONTAINER = std::list>
class object_enum : public object_enum_base<T, INTERFACE_TYPE, CONTAINER>
{
public:
    typedef object_enum_base<T, INTERFACE_TYPE, CONTAINER> base_type;
    typedef typename base_type::container_type container_type;
    typedef object_ptr<T> value_type;
    typedef iobject_ptr<INTERFACE_TYPE> value_interface_type;
    typedef typename container_type::iterator iterator;
    typedef typename container_type::const_iterator const_iterator;
    typedef typename container_type::reverse_iterator reverse_iterator;
    typedef typename container_type::const_reverse_iterator const_reverse_iterator;

    object_enum() : base_type(&m_oContainer), m_oContainer()
    {
    }

    object_enum(const object_enum& i_oOther)
        : base_type(&m_oContainer), m_oContainer(i_oOther.m_oContainer)
    {
    }

    object_enum(object_enum&& i_oOther)
        : base_type(&m_oContainer), m_oContainer(std::move(i_oOther.m_oContainer))
    {
    }

    object_enum(const container_type& i_oContainer)
        : base_type(&m_oContainer), m_oContainer(i_oContainer)
    {
    }

    object_enum(std::initializer_list<value_type> i_oObjects)
        : base_type(&m_oContainer), m_oContainer(i_oObjects)
    {
    }

    // Assignments replace the items only; attachment and push option stay.
    object_enum& operator=(const object_enum& i_oOther)
    {
        if (this != &i_oOther)
        {
            m_oContainer = i_oOther.m_oContainer;
        }
        return *this;
    }

    object_enum& operator=(object_enum&& i_oOther)
    {
        if (this != &i_oOther)
        {
            m_oContainer = std::move(i_oOther.m_oContainer);
        }
        return *this;
    }

    object_enum& operator=(const container_type& i_oContainer)
    {
        if (&m_oContainer != &i_oContainer)
        {
            m_oContainer = i_oContainer;
        }
        return *this;
    }

    virtual ~object_enum() = default;

    iterator begin()
    {
        return m_oContainer.begin();
    }

    iterator end()
    {
        return m_oContainer.end();
    }

    const_iterator cbegin() const
    {
        return m_oContainer.cbegin();
    }

    const_iterator cend() const
    {
        return m_oContainer.cend();
    }

    reverse_iterator rbegin()
    {
        return m_oContainer.rbegin();
    }

    reverse_iterator rend()
    {
        return m_oContainer.rend();
    }

    const_reverse_iterator crbegin() const
    {
        return m_oContainer.crbegin();
    }

    const_reverse_iterator crend() const
    {
        return m_oContainer.crend();
    }

    container_type& GetContainer()
    {
        return m_oContainer;
    }

    /// Appends without test or conversion: an empty pointer is kept.
    tVoid PushBack(value_type const& i_pObject)
    {
        m_oContainer.push_back(i_pObject);
    }

    tVoid PushFront(value_type const& i_pObject)
    {
        m_oContainer.insert(m_oContainer.begin(), i_pObject);
    }

    tVoid Clear()
    {
        m_oContainer.clear();
    }

    /// Erases the first item holding the same interface pointer; later
    /// duplicates stay, a miss changes nothing.
    tVoid DeleteObject(value_interface_type const& i_pObject)
    {
        const auto pWanted = i_pObject.Get();
        for (auto itItem = m_oContainer.begin(); itItem != m_oContainer.end(); ++itItem)
        {
            if (itItem->Get() == pWanted)
            {
                m_oContainer.erase(itItem);
                return;
            }
        }
    }

private:
    container_type m_oContainer;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_OBJECT_LIST_H
