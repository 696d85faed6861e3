#include <vexo_dava/class_info.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class cClassInfo::cClassInfoPrivate : public vexo_util::d_ptr_impl<cClassInfo, cClassInfoPrivate>
{
public:
    cClassInfoPrivate(
        const tChar* i_strCID, const tChar* i_strLabel,
        iterator_adapter<const tDependencyDescription, pointer_iterator> i_oDependencies,
        iterator_adapter<const tNamedVersion, pointer_iterator> i_oVersions)
        : m_strIdentifier(i_strCID), m_strReadableLabel(i_strLabel),
          m_oDependencies(i_oDependencies), m_oVersions(i_oVersions)
    {
    }

    const tChar* m_strIdentifier;
    const tChar* m_strReadableLabel;
    iterator_adapter<const tDependencyDescription, pointer_iterator> m_oDependencies;
    iterator_adapter<const tNamedVersion, pointer_iterator> m_oVersions;
};

namespace
{

// A null array gives the range [null, null), whatever the count says.
template <typename T>
iterator_adapter<const T, pointer_iterator> make_range(const T* i_pFirst, tSize i_szCount)
{
    return iterator_adapter<const T, pointer_iterator>::create(
        i_pFirst, i_pFirst != nullptr ? i_pFirst + i_szCount : i_pFirst);
}

} // namespace

cClassInfo::cClassInfo() = default;

cClassInfo::cClassInfo(const tChar* i_strCID, const tChar* i_strLabel,
                       const tDependencyDescription* i_pDependencies, tSize i_szDependencyCount,
                       const tNamedVersion* i_pVersions, tSize i_szVersionCount)
{
    _d = new cClassInfoPrivate(i_strCID, i_strLabel,
                               make_range(i_pDependencies, i_szDependencyCount),
                               make_range(i_pVersions, i_szVersionCount));
    _d.Set_p(this);
}

cClassInfo::cClassInfo(const IClassInfo& i_oOther)
{
    const auto oDependencies = i_oOther.GetCDependencies();
    const auto oVersions = i_oOther.GetCVersions();
    _d = new cClassInfoPrivate(
        i_oOther.GetCID(), i_oOther.GetCLabel(),
        make_range(oDependencies.begin(),
                   static_cast<tSize>(oDependencies.end() - oDependencies.begin())),
        make_range(oVersions.begin(), static_cast<tSize>(oVersions.end() - oVersions.begin())));
    _d.Set_p(this);
}

cClassInfo::cClassInfo(const cClassInfo& i_oOther)
    : cClassInfo(static_cast<const IClassInfo&>(i_oOther))
{
}

cClassInfo::~cClassInfo() = default;

const tChar* cClassInfo::GetCID() const
{
    return _d.Get_d() != nullptr ? _d->m_strIdentifier : nullptr;
}

const tChar* cClassInfo::GetCLabel() const
{
    return _d.Get_d() != nullptr ? _d->m_strReadableLabel : nullptr;
}

iterator_adapter<const tDependencyDescription, pointer_iterator>
cClassInfo::GetCDependencies() const
{
    return _d.Get_d() != nullptr
               ? _d->m_oDependencies
               : iterator_adapter<const tDependencyDescription, pointer_iterator>();
}

iterator_adapter<const tNamedVersion, pointer_iterator> cClassInfo::GetCVersions() const
{
    return _d.Get_d() != nullptr ? _d->m_oVersions
                                 : iterator_adapter<const tNamedVersion, pointer_iterator>();
}

} // namespace ant
} // namespace dava
} // namespace vexo
