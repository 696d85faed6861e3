// The inside of a property container: one store per name in a map ordered
// by the bytes of the names.
#ifndef VEXOBASE_PRIVATE_PROPERTIES_PRIVATE_H
#define VEXOBASE_PRIVATE_PROPERTIES_PRIVATE_H

#include <vexobase/anonymous_property.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property.h>

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace vexo
{
namespace base
{
namespace ant
{

/**
 * One map entry: the stored property (owned) and its observers (not owned),
 * in registration order.
 *
 * The observer list lives apart from the store and is made only when the
 * first observer registers. A notification holds it, so that observers may
 * register and unregister while they are called and may even remove the
 * entry: unregistering during a notification leaves a gap that is closed
 * when the last running notification ends, and a store that goes away
 * tells the list, which ends the notification.
 */
class cPropertyStore
{
public:
    cPropertyStore() = default;
    cPropertyStore(cPropertyStore&& i_oOther) noexcept;
    cPropertyStore& operator=(cPropertyStore&& i_oOther) noexcept;
    cPropertyStore(const cPropertyStore&) = delete;
    cPropertyStore& operator=(const cPropertyStore&) = delete;
    virtual ~cPropertyStore();

    /// Frees the held object, takes @p i_pProperty and notifies.
    tVoid Set(IProperty* i_pProperty);
    tVoid Set(cAnonymousProperty* i_pProperty);
    /// Null when empty.
    IProperty* GetProperty() const;

    tVoid RegisterObserver(IPropertyObserver& i_oObserver);
    /// Removes every registration of @p i_oObserver, and only those.
    tVoid UnregisterObserver(IPropertyObserver& i_oObserver);
    tVoid NotifyObservers();
    tVoid Free();

private:
    struct tObserverList
    {
        // Null marks an observer unregistered during a notification.
        std::vector<IPropertyObserver*> oObservers;
        tSize nRunningNotifications = 0;
        bool bHasGaps = false;
        bool bStoreAlive = true;
    };

    tVoid Take(IProperty* i_pProperty, tUInt8 i_nKind);
    tVoid ReleaseObservers();

    // 0: made by create_type_for; 1: a cAnonymousProperty.
    tUInt8 m_nKind = 0;
    IProperty* m_pProperty = nullptr;
    std::shared_ptr<tObserverList> m_pObservers;
};

/**
 * Byte order of strcmp. Lookups compare the caller's characters as they
 * are: whole names zero-terminated, path levels as a piece of the path.
 */
struct tPropertyNameOrder
{
    typedef void is_transparent;

    /// strcmp of a zero-terminated text with a piece of text.
    static int Compare(const tChar* i_strLeft, std::string_view i_strRight)
    {
        const int nResult = std::strncmp(i_strLeft, i_strRight.data(), i_strRight.size());
        if (nResult != 0)
        {
            return nResult;
        }
        // Equal over the piece: the longer text follows.
        return i_strLeft[i_strRight.size()] != '\0' ? 1 : 0;
    }

    bool operator()(const vexo_util::cString& i_strLeft, const vexo_util::cString& i_strRight) const
    {
        return std::strcmp(i_strLeft.GetPtr(), i_strRight.GetPtr()) < 0;
    }

    bool operator()(const vexo_util::cString& i_strLeft, const tChar* i_strRight) const
    {
        return std::strcmp(i_strLeft.GetPtr(), i_strRight) < 0;
    }

    bool operator()(const tChar* i_strLeft, const vexo_util::cString& i_strRight) const
    {
        return std::strcmp(i_strLeft, i_strRight.GetPtr()) < 0;
    }

    bool operator()(const vexo_util::cString& i_strLeft, std::string_view i_strRight) const
    {
        return Compare(i_strLeft.GetPtr(), i_strRight) < 0;
    }

    bool operator()(std::string_view i_strLeft, const vexo_util::cString& i_strRight) const
    {
        return Compare(i_strRight.GetPtr(), i_strLeft) > 0;
    }
};

class cPropertiesBasePrivate : public vexo_util::d_ptr_impl<cPropertiesBase, cPropertiesBasePrivate>
{
public:
    typedef std::map<vexo_util::cString, cPropertyStore, tPropertyNameOrder> tPropertyMap;

    cPropertiesBasePrivate() = default;
    ~cPropertiesBasePrivate() override;

    /// Takes ownership; enters the object under its own name.
    tVoid AddOrExchangeProperty(IProperty* i_pProperty);
    tVoid AddOrExchangeProperty(cAnonymousProperty* i_pProperty);
    tVoid EmptyList();

    bool IsEqual(const IProperties& i_oOther) const;
    tResult RegisterPropertyObserver(const tChar* i_strPath, IPropertyObserver& i_oObserver);
    tResult UnregisterPropertyObserver(IPropertyObserver& i_oObserver);

    /// A null name is the empty one.
    tPropertyMap::iterator Find(const tChar* i_strName)
    {
        return m_oProperties.find(i_strName != nullptr ? i_strName : "");
    }

    tPropertyMap::const_iterator Find(const tChar* i_strName) const
    {
        return m_oProperties.find(i_strName != nullptr ? i_strName : "");
    }

    /// A level of a path.
    tPropertyMap::iterator FindLevel(std::string_view i_strName)
    {
        return m_oProperties.find(i_strName);
    }

    tPropertyMap m_oProperties;

private:
    // A container attached below itself is walked once.
    bool m_bUnregistering = false;

    template <typename PROPERTY>
    tVoid Enter(PROPERTY* i_pProperty);
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PRIVATE_PROPERTIES_PRIVATE_H
