#include <vexobase/property.h>
#include <vexobase/property_path.h>

#include "private/create_type_for.h"
#include "private/properties_private.h"

#include <vexobase/anonymous_property.h>
#include <vexobase/nanoseconds.h>
#include <vexobase/property_types.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/filename.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace vexo
{
namespace base
{
namespace ant
{

using dava::kiwi::detail::annotate_result;
using dava::kiwi::detail::current_exception_to_result;

namespace
{

std::string_view name_view(const tChar* i_strName)
{
    return i_strName != nullptr ? std::string_view(i_strName) : std::string_view();
}

/// Position of the first level separator, '/' or '\'.
std::string_view::size_type find_separator(std::string_view i_strPath)
{
    return i_strPath.find_first_of("/\\");
}

vexo_util::cString to_string(std::string_view i_strText)
{
    vexo_util::cString strText;
    strText.Set(i_strText.data(), i_strText.size());
    return strText;
}

tResult not_found(const tChar* i_strFormat, std::string_view i_strName, tInt32 i_nLine,
                  const tChar* i_strFunction)
{
    return tResult(ERR_NOT_FOUND,
                   vexo_util::cString::Format(i_strFormat, to_string(i_strName)).GetPtr(), i_nLine,
                   __FILE__, i_strFunction);
}

vexo_util::cString name_of(const IProperty& i_oProperty)
{
    vexo_util::cString strName;
    i_oProperty.GetName(vexo_string<vexo_util::cString>(&strName));
    return strName;
}

vexo_util::cString type_of(const IPropertyValue& i_oValue)
{
    vexo_util::cString strType;
    i_oValue.GetType(vexo_string<vexo_util::cString>(&strType));
    return strType;
}

/// Ends a notification round however the observers leave it.
struct tNotificationRound
{
    tSize& m_nRunning;

    explicit tNotificationRound(tSize& i_nRunning) : m_nRunning(i_nRunning) { ++m_nRunning; }

    ~tNotificationRound() { --m_nRunning; }

    tNotificationRound(const tNotificationRound&) = delete;
    tNotificationRound& operator=(const tNotificationRound&) = delete;
};

} // namespace

IProperty* create_type_for(const vexo_util::cString& i_strType)
{
    // The order of the comparisons is that of the type table.
    if (i_strType == "tBool")
        return new property<tBool>();
    if (i_strType == "tInt8")
        return new property<tInt8>();
    if (i_strType == "tUInt8")
        return new property<tUInt8>();
    if (i_strType == "tInt16")
        return new property<tInt16>();
    if (i_strType == "tUInt16")
        return new property<tUInt16>();
    if (i_strType == "tInt32")
        return new property<tInt32>();
    if (i_strType == "tUInt32")
        return new property<tUInt32>();
    if (i_strType == "tInt64")
        return new property<tInt64>();
    if (i_strType == "tUInt64")
        return new property<tUInt64>();
    if (i_strType == "tFloat32")
        return new property<tFloat32>();
    if (i_strType == "tFloat64")
        return new property<tFloat64>();
    if (i_strType == "cString")
        return new property<vexo_util::cString>();
    if (i_strType == "cFilenameList")
        return new property<vexo_util::cFilenameList>();
    if (i_strType == "cFilename")
        return new property<vexo_util::cFilename>();
    if (i_strType == "cFilepath")
        return new property<vexo_util::cFilepath>();
    if (i_strType == "cFilepathList")
        return new property<vexo_util::cFilepathList>();
    if (i_strType == "tNanoSeconds")
        return new property<flash::tNanoSeconds>();
    return nullptr;
}

// cPropertyStore

cPropertyStore::cPropertyStore(cPropertyStore&& i_oOther) noexcept
    : m_nKind(i_oOther.m_nKind), m_pProperty(i_oOther.m_pProperty),
      m_pObservers(std::move(i_oOther.m_pObservers))
{
    i_oOther.m_nKind = 0;
    i_oOther.m_pProperty = nullptr;
}

cPropertyStore& cPropertyStore::operator=(cPropertyStore&& i_oOther) noexcept
{
    if (&i_oOther != this)
    {
        Free();
        ReleaseObservers();
        m_nKind = i_oOther.m_nKind;
        m_pProperty = i_oOther.m_pProperty;
        m_pObservers = std::move(i_oOther.m_pObservers);
        i_oOther.m_nKind = 0;
        i_oOther.m_pProperty = nullptr;
    }
    return *this;
}

cPropertyStore::~cPropertyStore()
{
    ReleaseObservers();
    Free();
}

tVoid cPropertyStore::Set(IProperty* i_pProperty)
{
    Take(i_pProperty, 0);
}

tVoid cPropertyStore::Set(cAnonymousProperty* i_pProperty)
{
    Take(i_pProperty, 1);
}

tVoid cPropertyStore::Take(IProperty* i_pProperty, tUInt8 i_nKind)
{
    Free();
    m_pProperty = i_pProperty;
    m_nKind = i_nKind;
    NotifyObservers();
}

IProperty* cPropertyStore::GetProperty() const
{
    return m_pProperty;
}

tVoid cPropertyStore::RegisterObserver(IPropertyObserver& i_oObserver)
{
    if (!m_pObservers)
    {
        m_pObservers = std::make_shared<tObserverList>();
    }
    m_pObservers->oObservers.push_back(&i_oObserver);
}

tVoid cPropertyStore::UnregisterObserver(IPropertyObserver& i_oObserver)
{
    if (!m_pObservers)
    {
        return;
    }
    std::vector<IPropertyObserver*>& oObservers = m_pObservers->oObservers;
    if (m_pObservers->nRunningNotifications == 0)
    {
        oObservers.erase(std::remove(oObservers.begin(), oObservers.end(), &i_oObserver),
                         oObservers.end());
        return;
    }
    // A running notification still walks the list: leave a gap.
    for (IPropertyObserver*& pObserver : oObservers)
    {
        if (pObserver == &i_oObserver)
        {
            pObserver = nullptr;
            m_pObservers->bHasGaps = true;
        }
    }
}

tVoid cPropertyStore::NotifyObservers()
{
    if (m_pProperty == nullptr || !m_pObservers || m_pObservers->oObservers.empty())
    {
        return;
    }
    // Observers may remove this very entry; the list outlives the store.
    const std::shared_ptr<tObserverList> pList = m_pObservers;
    const IProperty& oProperty = *m_pProperty;
    {
        tNotificationRound oRound(pList->nRunningNotifications);
        // Observers registered meanwhile wait for the next notification.
        const tSize nCount = pList->oObservers.size();
        for (tSize nIndex = 0; nIndex < nCount && pList->bStoreAlive; ++nIndex)
        {
            IPropertyObserver* pObserver = pList->oObservers[nIndex];
            if (pObserver != nullptr)
            {
                pObserver->Notify(oProperty);
            }
        }
    }
    if (pList->nRunningNotifications == 0 && pList->bHasGaps)
    {
        std::vector<IPropertyObserver*>& oObservers = pList->oObservers;
        oObservers.erase(std::remove(oObservers.begin(), oObservers.end(), nullptr),
                         oObservers.end());
        pList->bHasGaps = false;
    }
}

tVoid cPropertyStore::Free()
{
    IProperty* pProperty = m_pProperty;
    m_pProperty = nullptr;
    m_nKind = 0;
    delete pProperty;
}

tVoid cPropertyStore::ReleaseObservers()
{
    if (m_pObservers)
    {
        m_pObservers->bStoreAlive = false;
        m_pObservers.reset();
    }
}

// cPropertiesBasePrivate

cPropertiesBasePrivate::~cPropertiesBasePrivate()
{
    EmptyList();
}

template <typename PROPERTY>
tVoid cPropertiesBasePrivate::Enter(PROPERTY* i_pProperty)
{
    std::unique_ptr<PROPERTY> pOwned(i_pProperty);
    vexo_util::cString strName = name_of(*pOwned);
    cPropertyStore& oStore = m_oProperties[std::move(strName)];
    oStore.Set(pOwned.release());
}

tVoid cPropertiesBasePrivate::AddOrExchangeProperty(IProperty* i_pProperty)
{
    Enter(i_pProperty);
}

tVoid cPropertiesBasePrivate::AddOrExchangeProperty(cAnonymousProperty* i_pProperty)
{
    Enter(i_pProperty);
}

tVoid cPropertiesBasePrivate::EmptyList()
{
    // Moved out first: destroying a property may reach code that looks at
    // this map again.
    tPropertyMap oProperties;
    oProperties.swap(m_oProperties);
    if (oProperties.empty())
    {
        return;
    }
    // A tree is destroyed level by level, not by recursion, which a deep
    // tree would take beyond the stack: maps emptied while one is being
    // destroyed on this thread wait in its list.
    thread_local std::vector<tPropertyMap>* t_pPending = nullptr;
    if (t_pPending != nullptr)
    {
        t_pPending->push_back(std::move(oProperties));
        return;
    }
    std::vector<tPropertyMap> oPending;
    oPending.push_back(std::move(oProperties));
    t_pPending = &oPending;
    while (!oPending.empty())
    {
        tPropertyMap oNext(std::move(oPending.back()));
        oPending.pop_back();
        oNext.clear();
    }
    t_pPending = nullptr;
}

bool cPropertiesBasePrivate::IsEqual(const IProperties& i_oOther) const
{
    for (const auto& oEntry : m_oProperties)
    {
        if (!i_oOther.Exists(oEntry.first.GetPtr()))
        {
            return false;
        }
    }
    return true;
}

tResult cPropertiesBasePrivate::RegisterPropertyObserver(const tChar* i_strPath,
                                                         IPropertyObserver& i_oObserver)
{
    const std::string_view strPath = name_view(i_strPath);
    const std::string_view::size_type nSeparator = find_separator(strPath);
    if (nSeparator == std::string_view::npos)
    {
        auto itEntry = Find(i_strPath);
        if (itEntry == m_oProperties.end())
        {
            return not_found("No property with name %s", strPath, __LINE__,
                             "RegisterPropertyObserver");
        }
        itEntry->second.RegisterObserver(i_oObserver);
        itEntry->second.NotifyObservers();
        return ERR_NOERROR;
    }

    const std::string_view strHead = strPath.substr(0, nSeparator);
    auto itEntry = FindLevel(strHead);
    if (itEntry == m_oProperties.end())
    {
        return not_found("No property with name %s", strHead, __LINE__, "RegisterPropertyObserver");
    }
    object_ptr<IProperties> pProperties;
    tResult oResult = itEntry->second.GetProperty()->GetProperties(pProperties);
    if (oResult.IsFailed())
    {
        return annotate_result(oResult, __FILE__, __LINE__, "RegisterPropertyObserver", "");
    }
    if (!pProperties)
    {
        return ERR_POINTER;
    }
    // The rest of the path is a suffix of the caller's text, zero-terminated.
    return pProperties->RegisterPropertyObserver(i_strPath + nSeparator + 1, i_oObserver);
}

tResult cPropertiesBasePrivate::UnregisterPropertyObserver(IPropertyObserver& i_oObserver)
{
    if (m_bUnregistering)
    {
        return ERR_NOERROR;
    }
    m_bUnregistering = true;
    for (auto& oEntry : m_oProperties)
    {
        oEntry.second.UnregisterObserver(i_oObserver);
        IProperty* pProperty = oEntry.second.GetProperty();
        if (pProperty == nullptr)
        {
            continue;
        }
        object_ptr<IProperties> pProperties;
        if (pProperty->GetProperties(pProperties).IsOk() && pProperties)
        {
            pProperties->UnregisterPropertyObserver(i_oObserver);
        }
    }
    m_bUnregistering = false;
    return ERR_NOERROR;
}

// cPropertiesBase

cPropertiesBase::cPropertiesBase()
{
    _d = new cPropertiesBasePrivate();
    _d.Set_p(this);
}

cPropertiesBase::cPropertiesBase(const IProperties& i_oProperties) : cPropertiesBase()
{
    Set(i_oProperties);
}

cPropertiesBase::cPropertiesBase(const cPropertiesBase& i_oProperties)
    : cPropertiesBase(static_cast<const IProperties&>(i_oProperties))
{
}

cPropertiesBase& cPropertiesBase::operator=(const IProperties& i_oProperties)
{
    Set(i_oProperties);
    return *this;
}

cPropertiesBase& cPropertiesBase::operator=(const cPropertiesBase& i_oProperties)
{
    return operator=(static_cast<const IProperties&>(i_oProperties));
}

cPropertiesBase::~cPropertiesBase()
{
    _d->EmptyList();
}

bool cPropertiesBase::Exists(const tChar* i_strName) const
{
    return _d->Find(i_strName) != _d->m_oProperties.end();
}

tResult cPropertiesBase::Get(IProperties& o_oProperties) const
{
    if (static_cast<const IProperties*>(this) == &o_oProperties)
    {
        return ERR_NOERROR;
    }
    try
    {
        // The target may change this container (a visit's callback): walk
        // the names as they were, each looked up again.
        std::vector<vexo_util::cString> oNames;
        oNames.reserve(_d->m_oProperties.size());
        for (const auto& oEntry : _d->m_oProperties)
        {
            oNames.push_back(oEntry.first);
        }
        for (const vexo_util::cString& strName : oNames)
        {
            const auto itEntry = _d->Find(strName.GetPtr());
            if (itEntry == _d->m_oProperties.end() || itEntry->second.GetProperty() == nullptr)
            {
                continue;
            }
            const tResult oResult = o_oProperties.SetProperty(*itEntry->second.GetProperty());
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "Get", "");
            }
        }
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "Get");
    }
    return ERR_NOERROR;
}

tResult cPropertiesBase::Set(const IProperties& i_oProperties)
{
    if (static_cast<const IProperties*>(this) == &i_oProperties)
    {
        return ERR_NOERROR;
    }
    return i_oProperties.Get(*this);
}

size_t cPropertiesBase::GetSize() const
{
    return _d->m_oProperties.size();
}

tResult cPropertiesBase::GetProperty(const tChar* i_strName, IProperty& o_oProperty) const
{
    auto itEntry = _d->Find(i_strName);
    if (itEntry == _d->m_oProperties.end() || itEntry->second.GetProperty() == nullptr)
    {
        return not_found("No property with name %s", name_view(i_strName), __LINE__, "GetProperty");
    }
    try
    {
        return o_oProperty.Set(*itEntry->second.GetProperty());
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "GetProperty");
    }
}

tResult cPropertiesBase::SetProperty(const IProperty& i_oProperty)
{
    try
    {
        const vexo_util::cString strName = name_of(i_oProperty);
        auto itEntry = _d->Find(strName.GetPtr());
        if (itEntry != _d->m_oProperties.end() && itEntry->second.GetProperty() != nullptr)
        {
            const tResult oResult = itEntry->second.GetProperty()->Set(i_oProperty);
            if (oResult.IsFailed())
            {
                return annotate_result(oResult, __FILE__, __LINE__, "SetProperty", "");
            }
            // Observers may remove the entry or end this container: nothing
            // of it is touched afterwards.
            itEntry->second.NotifyObservers();
            return ERR_NOERROR;
        }

        const IPropertyValue* pValue = i_oProperty.GetValue();
        const vexo_util::cString strType =
            pValue != nullptr ? type_of(*pValue) : vexo_util::cString();
        std::unique_ptr<IProperty> pNew(create_type_for(strType));
        if (pNew)
        {
            const tResult oResult = pNew->Set(i_oProperty);
            _d->AddOrExchangeProperty(pNew.release());
            return oResult;
        }
        _d->AddOrExchangeProperty(new cAnonymousProperty(i_oProperty));
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "SetProperty");
    }
    return ERR_NOERROR;
}

tResult cPropertiesBase::SetPropertyByPath(const tChar* i_strParentPath,
                                           const IProperty& i_oProperty)
{
    const std::string_view strPath = name_view(i_strParentPath);
    if (static_cast<tSize>(std::count_if(strPath.begin(), strPath.end(),
                                         [](tChar c) { return c == '/' || c == '\\'; })) >=
        elasto::g_nMaxPathLevels)
    {
        return tResult(ERR_INVALID_ARG, "the path has too many levels", __LINE__, __FILE__,
                       "SetPropertyByPath");
    }
    const std::string_view::size_type nSeparator = find_separator(strPath);
    const std::string_view strHead =
        nSeparator == std::string_view::npos ? strPath : strPath.substr(0, nSeparator);
    if (strHead.empty())
    {
        return SetProperty(i_oProperty);
    }
    auto itEntry = _d->FindLevel(strHead);
    if (itEntry == _d->m_oProperties.end() || itEntry->second.GetProperty() == nullptr)
    {
        return not_found("No (sub-)property with name '%s' exists.", strHead, __LINE__,
                         "SetPropertyByPath");
    }
    object_ptr<IProperties> pProperties;
    const tResult oResult = itEntry->second.GetProperty()->GetProperties(pProperties);
    if (oResult.IsFailed())
    {
        return annotate_result(oResult, __FILE__, __LINE__, "SetPropertyByPath", "");
    }
    if (!pProperties)
    {
        return ERR_POINTER;
    }
    // The rest is a suffix of the caller's zero-terminated text.
    const tChar* strRest =
        nSeparator == std::string_view::npos ? "" : i_strParentPath + nSeparator + 1;
    return pProperties->SetPropertyByPath(strRest, i_oProperty);
}

tResult cPropertiesBase::RemoveProperty(const tChar* i_strName)
{
    auto itEntry = _d->Find(i_strName);
    if (itEntry == _d->m_oProperties.end())
    {
        return ERR_NOT_FOUND;
    }
    // Taken out of the map before the property goes, for destructors that
    // look at this container again.
    cPropertyStore oStore(std::move(itEntry->second));
    _d->m_oProperties.erase(itEntry);
    return ERR_NOERROR;
}

tResult cPropertiesBase::RegisterPropertyObserver(const tChar* i_strPath,
                                                  IPropertyObserver& i_oObserver)
{
    try
    {
        return _d->RegisterPropertyObserver(i_strPath, i_oObserver);
    }
    catch (...)
    {
        return current_exception_to_result(__FILE__, __LINE__, "RegisterPropertyObserver");
    }
}

tResult cPropertiesBase::UnregisterPropertyObserver(IPropertyObserver& i_oObserver)
{
    return _d->UnregisterPropertyObserver(i_oObserver);
}

IProperties* cPropertiesBase::CreateProperty(const tChar* i_strName, const IPropertyValue& i_oValue)
{
    auto itEntry = _d->Find(i_strName);
    if (itEntry != _d->m_oProperties.end() && itEntry->second.GetProperty() != nullptr)
    {
        itEntry->second.GetProperty()->SetValue(i_oValue);
        itEntry->second.NotifyObservers();
        // An observer may have removed it.
        itEntry = _d->Find(i_strName);
    }
    else
    {
        std::unique_ptr<IProperty> pNew(create_type_for(type_of(i_oValue)));
        if (pNew)
        {
            tResult oResult =
                pNew->SetName(vexo_string<const tChar>(i_strName != nullptr ? i_strName : ""));
            if (oResult.IsOk())
            {
                oResult = pNew->SetValue(i_oValue);
            }
            if (oResult.IsFailed())
            {
                throw annotate_result(oResult, __FILE__, __LINE__, "CreateProperty", "");
            }
            _d->AddOrExchangeProperty(pNew.release());
        }
        else
        {
            _d->AddOrExchangeProperty(new cAnonymousProperty(i_strName, i_oValue));
        }
        itEntry = _d->Find(i_strName);
    }
    if (itEntry == _d->m_oProperties.end() || itEntry->second.GetProperty() == nullptr)
    {
        return nullptr;
    }
    object_ptr<IProperties> pProperties;
    itEntry->second.GetProperty()->GetProperties(pProperties);
    // The property holds the container; no reference is handed out.
    return pProperties.Get();
}

bool cPropertiesBase::IsEqual(const IProperties& i_oOther) const
{
    return _d->IsEqual(i_oOther);
}

} // namespace ant
} // namespace base
} // namespace vexo
