// Class descriptions: the object that holds one (cClassInfo), how a class
// declares its identifier, label and dependencies, and the templates that
// build the one description per class and hand out copies of it.
//
//     class cMyService : public vexo::dava::catwo::object<IMyService>
//     {
//     public:
//         VEXO_DAVA_CLASS_INFO(cMyService, "my_service.service.vexo.cid", "My Service");
//         VEXO_DAVA_CLASS_DEPENDENCIES(cMyService,
//                                      vexo::dava::ant::provide_interface<IMyService>,
//                                      vexo::dava::ant::require_interface<IKernel>);
//     };
//
// A class without VEXO_DAVA_CLASS_DEPENDENCIES of its own has no
// dependencies, also where its base declares some; every class has the one
// default version, the component model's. A class that declares no
// identifier and label reports its base's.
#ifndef VEXO_DAVA_CLASS_INFO_H
#define VEXO_DAVA_CLASS_INFO_H

#include <vexo_dava/dava_version.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/types.h>

#include <type_traits>

/**
 * Declares the class identifier and label of @p s_class: the nested template
 * class_info<> with CID() and CLabel(). Both texts are kept in one inline
 * constant, so every call within a deliverable yields the same address.
 */
#define VEXO_DAVA_CLASS_INFO(s_class, s_cid, s_label)                                              \
    template <s_class* = nullptr>                                                                  \
    struct class_info                                                                              \
    {                                                                                              \
        static constexpr tChar s_strCID[] = s_cid;                                                 \
        static constexpr tChar s_strCLabel[] = s_label;                                            \
        static constexpr const tChar* CID() noexcept { return s_strCID; }                          \
        static constexpr const tChar* CLabel() noexcept { return s_strCLabel; }                    \
    }

/**
 * Declares the dependencies of @p s_class, in the given order, as
 * provide_interface<I>, require_interface<I> or require_interface_optional<I>:
 * the nested template class_dependencies<> whose get_dependencies<N>() returns
 * the class's array of N descriptions.
 */
#define VEXO_DAVA_CLASS_DEPENDENCIES(s_class, ...)                                                 \
    template <s_class* = nullptr>                                                                  \
    struct class_dependencies                                                                      \
    {                                                                                              \
        typedef ::vexo::dava::ant::detail::class_dependency_array<s_class, __VA_ARGS__>            \
            array_type;                                                                            \
        static constexpr ::tSize dependency_count = array_type::size;                              \
        template <::tSize N = dependency_count>                                                    \
        static const ::vexo::dava::ant::tDependencyDescription (&get_dependencies())[N]            \
        {                                                                                          \
            return array_type::template get<N>();                                                  \
        }                                                                                          \
    }

namespace vexo
{
namespace dava
{
namespace ant
{

/// One dependency of a class on the interface @p INTERFACE.
template <tDependencyDescription::eDescriptionType TYPE, typename INTERFACE>
struct interface_dependency
{
    static constexpr tDependencyDescription::eDescriptionType description_type = TYPE;
    typedef INTERFACE interface_type;
};

template <typename INTERFACE>
using require_interface = interface_dependency<tDependencyDescription::DT_REQUIRE, INTERFACE>;

template <typename INTERFACE>
using provide_interface = interface_dependency<tDependencyDescription::DT_PROVIDE, INTERFACE>;

template <typename INTERFACE>
using require_interface_optional =
    interface_dependency<tDependencyDescription::DT_REQUIRE_OPTIONAL, INTERFACE>;

/**
 * Holds a class description as pointers: it copies no text and no array.
 * What it is given must outlive it; a class's description is the static
 * data of its plug-in and so valid while the plug-in is loaded.
 */
class cClassInfo : public catwo::object<IClassInfo>
{
public:
    /// No description: the getters give null texts and empty ranges.
    cClassInfo();

    cClassInfo(const tChar* i_strCID, const tChar* i_strLabel,
               const tDependencyDescription* i_pDependencies, tSize i_szDependencyCount,
               const tNamedVersion* i_pVersions, tSize i_szVersionCount);

    /// Shares the texts and arrays of @p i_oOther.
    explicit cClassInfo(const IClassInfo& i_oOther);
    cClassInfo(const cClassInfo& i_oOther);

    cClassInfo& operator=(const cClassInfo&) = delete;

    ~cClassInfo() override;

    const tChar* GetCID() const override;
    const tChar* GetCLabel() const override;
    iterator_adapter<const tDependencyDescription, pointer_iterator>
    GetCDependencies() const override;
    iterator_adapter<const tNamedVersion, pointer_iterator> GetCVersions() const override;

private:
    class cClassInfoPrivate;
    vexo_util::d_ptr<cClassInfo, cClassInfoPrivate> _d;
};

template <typename T>
const tChar* get_class_id()
{
    return T::template class_info<>::CID();
}

template <typename T>
const tChar* get_class_label()
{
    return T::template class_info<>::CLabel();
}

namespace detail
{

/// The array behind VEXO_DAVA_CLASS_DEPENDENCIES, one per class.
template <typename Class, typename... Dependencies>
struct class_dependency_array
{
    static_assert(sizeof...(Dependencies) > 0, "a class declares at least one dependency");

    static constexpr tSize size = sizeof...(Dependencies);

    template <tSize N>
    static const tDependencyDescription (&get())[N]
    {
        static_assert(N == size, "the array has one entry per declared dependency");
        static const tDependencyDescription s_aDependencies[N] = {
            {Dependencies::description_type, get_iid<typename Dependencies::interface_type>()}...};
        return s_aDependencies;
    }
};

/**
 * Whether @p T declares dependencies itself. The declaration of a base does
 * not count: its template takes a pointer to the base, and a pointer to T
 * does not convert in a template argument.
 */
template <typename T, typename = void>
struct has_class_dependencies : std::false_type
{
};

template <typename T>
struct has_class_dependencies<T, std::void_t<decltype(T::template class_dependencies<
                                                      static_cast<T*>(nullptr)>::dependency_count)>>
    : std::true_type
{
};

/// The one description of the class @p T, built at its first request.
template <typename T>
class class_info_detail
{
public:
    template <typename CLASS, bool HAS_DEPENDENCIES>
    struct class_dependency_traits
    {
        static const tDependencyDescription* dependency_data() { return nullptr; }
        static tSize dependency_size() { return 0; }
    };

    template <typename CLASS>
    struct class_dependency_traits<CLASS, true>
    {
        typedef typename CLASS::template class_dependencies<static_cast<CLASS*>(nullptr)>
            declaration_type;

        static const tDependencyDescription* dependency_data()
        {
            return declaration_type::template get_dependencies<
                declaration_type::dependency_count>();
        }

        static tSize dependency_size() { return declaration_type::dependency_count; }
    };

    /// No class declares versions of its own: all get the default one.
    template <typename CLASS, bool HAS_VERSIONS>
    struct class_versions_traits
    {
        static const tNamedVersion* version_data() { return DefaultCVersion(); }
        static tSize version_size() { return 1; }
    };

    /// Thread-safe first build; a build that throws is tried again next time.
    static const cClassInfo* GetClass_Info()
    {
        typedef class_dependency_traits<T, has_class_dependencies<T>::value> tDependencies;
        typedef class_versions_traits<T, false> tVersions;
        static const cClassInfo s_oClassInfo(
            get_class_id<T>(), get_class_label<T>(), tDependencies::dependency_data(),
            tDependencies::dependency_size(), tVersions::version_data(), tVersions::version_size());
        return &s_oClassInfo;
    }

    static iterator_adapter<const tDependencyDescription, pointer_iterator> CDependencies()
    {
        return GetClass_Info()->GetCDependencies();
    }

    static iterator_adapter<const tNamedVersion, pointer_iterator> CVersions()
    {
        return GetClass_Info()->GetCVersions();
    }

    /// "vexo::dava" with the component model's version, copied at first use.
    static const tNamedVersion* DefaultCVersion()
    {
        static const tNamedVersion oVersion = {"vexo::dava", *dava::get_dava_version_information()};
        return &oVersion;
    }
};

} // namespace detail

template <typename T>
const cClassInfo& get_class_info_reference()
{
    return *detail::class_info_detail<T>::GetClass_Info();
}

template <typename T>
iterator_adapter<const tDependencyDescription, pointer_iterator> get_class_dependencies()
{
    return get_class_info_reference<T>().GetCDependencies();
}

template <typename T>
iterator_adapter<const tNamedVersion, pointer_iterator> get_class_versions()
{
    return get_class_info_reference<T>().GetCVersions();
}

/// A new description object of @p T sharing the class's static data; empty
/// when there is no memory for it.
template <typename T>
object_ptr<const IClassInfo> get_class_info()
{
    try
    {
        return object_ptr<const IClassInfo>(
            make_object_ptr<cClassInfo>(get_class_info_reference<T>()));
    }
    catch (...)
    {
        return object_ptr<const IClassInfo>();
    }
}

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_CLASS_INFO_H
