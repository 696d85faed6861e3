// Meta type and stream type objects and the compatibility test.
//
// A kind of stream type is declared as a static description and turned into
// a meta type object by stream_meta_type<T>:
//
//     struct my_video_type
//     {
//         static constexpr const char* MetaTypeName = "my/video";
//         static tVoid SetProperties(const iobject_ptr<IProperties>& pProperties)
//         {
//             pProperties->SetProperty(property<tUInt32>("width", 640));
//         }
//         // optional: static tResult IsCompatible(const IStreamType& oSource,
//         //                                       const IStreamType& oDestination);
//     };
//     object_ptr<IStreamType> pType = make_object_ptr<cStreamType>(my_video_type());
//
// Whether a stream may be connected where a type is expected is decided by
// the expected type's meta type (flash::is_compatible); without a rule of
// its own a kind asks for the same meta type name and version.
#ifndef VEXOSTREAMING3_STREAMTYPE_H
#define VEXOSTREAMING3_STREAMTYPE_H

#include <vexostreaming3/streamtype_intf.h>

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_path.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>
#include <vexo_util/core/version.h>

#include <type_traits>
#include <utility>

namespace vexo
{
namespace streaming
{
namespace ant
{

namespace detail
{

/// The deepest parent chain of a meta type that is followed; a deeper one
/// is taken to loop back.
constexpr tSize s_nMaxMetaTypeDepth = 64;

/// Sets the defaults of @p oMetaType over @p oProperties, the oldest
/// ancestor's first; failures are dropped. A parent chain deeper than
/// s_nMaxMetaTypeDepth levels is followed no further.
tVoid apply_meta_type_defaults(base::ant::IProperties& oProperties, const IStreamMetaType& oMetaType);

} // namespace detail

/**
 * The meta type object: a name, default properties, an optional parent
 * and version 0.0.0.0. Made with make_object_ptr; complete when the
 * constructor returns.
 */
class cStreamMetaType : public dava::catwo::object<IStreamMetaType>
{
public:
    /// Empty name, a new empty default configuration, no parent.
    cStreamMetaType();
    ~cStreamMetaType() override;

    cStreamMetaType(const cStreamMetaType&) = delete;
    cStreamMetaType(cStreamMetaType&&) = delete;
    cStreamMetaType& operator=(const cStreamMetaType&) = delete;
    cStreamMetaType& operator=(cStreamMetaType&&) = delete;

    tResult GetMetaTypeName(base::ant::IString&& o_strTypeName) const override;
    vexo_util::tVersion GetVersion() const override;
    /// A read-only reference to the defaults, not a copy.
    tResult GetDefaultConfig(
        dava::ant::iobject_ptr<const base::ant::IProperties>& o_pProperties) const override;
    /// ERR_POINTER without a parent; @p o_pParentTypeDef is then untouched.
    tResult GetParent(
        dava::ant::iobject_ptr<const IStreamMetaType>& o_pParentTypeDef) const override;
    /// Same meta type name and version; the configurations are not compared.
    tResult IsCompatible(const IStreamType& i_oSourceType,
                         const IStreamType& i_oDestinationType) const override;

protected:
    /// ERR_INVALID_ARG for null, the name unchanged.
    tResult SetMetaTypeName(const tChar* i_strTypeName);

    vexo_util::cString m_strMetaTypeName;
    dava::ant::object_ptr<base::ant::IProperties> m_pDefaultProperties;
    dava::ant::object_ptr<IStreamMetaType> m_pParentMetaType;
    vexo_util::tVersion m_sVersion;
};

namespace detail
{

template <typename T>
struct stream_meta_type_properties_helper
{
    static tVoid set_default_properties(
        const dava::ant::iobject_ptr<base::ant::IProperties>& i_pProperties)
    {
        T::SetProperties(i_pProperties);
    }
};

template <typename T, typename = void>
struct has_own_is_compatible : std::false_type
{
};

template <typename T>
struct has_own_is_compatible<
    T,
    std::void_t<decltype(T::IsCompatible(std::declval<const IStreamType&>(),
                                         std::declval<const IStreamType&>()))>> : std::true_type
{
};

template <typename T>
struct stream_meta_type_is_compatible_helper
{
    static constexpr tBool HasIsCompatible() { return has_own_is_compatible<T>::value; }

    static tResult IsCompatible(const IStreamType& i_oSourceType,
                                const IStreamType& i_oDestinationType)
    {
        return T::IsCompatible(i_oSourceType, i_oDestinationType);
    }
};

} // namespace detail

/// The meta type object of the static description @p T.
template <typename T>
class stream_meta_type : public cStreamMetaType
{
public:
    stream_meta_type()
    {
        SetMetaTypeName(T::MetaTypeName);
        if (m_pDefaultProperties)
        {
            detail::stream_meta_type_properties_helper<T>::set_default_properties(
                m_pDefaultProperties);
        }
    }

    tResult IsCompatible(const IStreamType& i_oSourceType,
                         const IStreamType& i_oDestinationType) const override
    {
        if constexpr (detail::stream_meta_type_is_compatible_helper<T>::HasIsCompatible())
        {
            try
            {
                return detail::stream_meta_type_is_compatible_helper<T>::IsCompatible(
                    i_oSourceType, i_oDestinationType);
            }
            catch (...)
            {
                return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                                       "IsCompatible");
            }
        }
        else
        {
            return cStreamMetaType::IsCompatible(i_oSourceType, i_oDestinationType);
        }
    }
};

/// The meta type of undescribed data: no defaults, accepts every type.
struct stream_meta_type_anonymous
{
    static constexpr const tChar* MetaTypeName = "vexo/anonymous";

    static tVoid SetProperties(const dava::ant::iobject_ptr<base::ant::IProperties>&) {}

    static tResult IsCompatible(const IStreamType&, const IStreamType&) { return ERR_NOERROR; }
};

/**
 * The ordinary stream type. Each holds a configuration container of its own;
 * the meta type object is shared with every other holder of it.
 */
class cStreamType : public dava::catwo::object<IStreamType>
{
public:
    /// A new nameless meta type; the configuration starts with its defaults.
    cStreamType();

    /// A new meta type object of the description @p T for every stream type.
    template <typename T,
              typename = std::enable_if_t<!std::is_base_of<IStreamType, T>::value>>
    explicit cStreamType(const T&) : m_pTimeStamp(-1)
    {
        m_pProperties = dava::ant::make_object_ptr<base::ant::cProperties>();
        m_pStreamMetaType = dava::ant::make_object_ptr<stream_meta_type<T>>();
        if (m_pProperties && m_pStreamMetaType)
        {
            InitPropertiesFromStreamTypeDefintion(*m_pProperties, *m_pStreamMetaType);
        }
    }

    /**
     * A copy: shares the source's meta type object and copies its
     * configuration; later changes of either do not reach the other. A
     * source that gives no meta type leaves the copy without one, which its
     * operations report.
     */
    explicit cStreamType(const IStreamType& i_oType);

    ~cStreamType() override;

    cStreamType(const cStreamType&) = delete;
    cStreamType(cStreamType&&) = delete;
    cStreamType& operator=(const cStreamType&) = delete;
    cStreamType& operator=(cStreamType&&) = delete;

    /// The meta type's name; ERR_POINTER without a meta type.
    tResult GetMetaTypeName(base::ant::IString&& o_strName) const override;
    /// The meta type's version; 0.0.0.0 without a meta type.
    vexo_util::tVersion GetVersion() const override;
    tResult GetConfig(dava::ant::iobject_ptr<base::ant::IProperties>& o_pProperties) override;
    tResult GetConfig(
        dava::ant::iobject_ptr<const base::ant::IProperties>& o_pProperties) const override;
    /// ERR_POINTER without a meta type; @p o_pParent is then untouched.
    tResult GetMetaType(dava::ant::iobject_ptr<const IStreamMetaType>& o_pParent) const override;

    tTimeStamp GetTime() const { return m_pTimeStamp; }
    tVoid SetTime(tTimeStamp i_tmTime) { m_pTimeStamp = i_tmTime; }

protected:
    /// Sets the defaults of the oldest ancestor first, then the younger
    /// ones', so a meta type's own defaults win. Failures are dropped.
    tResult InitPropertiesFromStreamTypeDefintion(base::ant::IProperties& o_oWhereToSet,
                                                  const IStreamMetaType& i_oStreamTypeDefintion);

private:
    dava::ant::object_ptr<base::ant::IProperties> m_pProperties;
    dava::ant::object_ptr<const IStreamMetaType> m_pStreamMetaType;
    tTimeStamp m_pTimeStamp;
};

/// The value of the configuration property @p i_strName (a plain name), or
/// @p i_oDefault when the type has no such property or gives no configuration.
template <typename T>
T get_property(const IStreamType& i_oType, const tChar* i_strName, T i_oDefault)
{
    dava::ant::object_ptr<const base::ant::IProperties> pConfig;
    if (i_oType.GetConfig(pConfig).IsFailed() || !pConfig)
    {
        return i_oDefault;
    }
    return base::ant::get_property<T>(*pConfig, i_strName, i_oDefault);
}

/// Sets (and makes when missing) the configuration property @p i_strName
/// (a plain name) of the property type of @p T; the failure of a type that
/// gives no writable configuration is passed on.
template <typename T>
tResult set_property(IStreamType& io_oType, const tChar* i_strName, T i_oValue)
{
    dava::ant::object_ptr<base::ant::IProperties> pConfig;
    const tResult oResult = io_oType.GetConfig(pConfig);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "set_property", "");
    }
    if (!pConfig)
    {
        return tResult(ERR_POINTER, "the stream type gave no configuration", __LINE__, __FILE__,
                       "set_property");
    }
    return base::ant::set_property<T>(*pConfig, i_strName, i_oValue);
}

} // namespace ant

namespace flash
{

/// Whether @p T is a meta type description: a static MetaTypeName text and
/// a static SetProperties over a property set, as stream_meta_type takes.
template <typename T, typename = void>
struct is_stream_meta_type : std::false_type
{
};

template <typename T>
struct is_stream_meta_type<
    T, std::void_t<decltype(static_cast<const tChar*>(T::MetaTypeName)),
                   decltype(T::SetProperties(
                       std::declval<const dava::ant::iobject_ptr<base::ant::IProperties>&>()))>>
    : std::true_type
{
};

/// Asks the meta type of @p i_oExpectedType whether @p i_oCheckedType may go
/// where it is expected.
tResult is_compatible(const ant::IStreamType& i_oCheckedType,
                      const ant::IStreamType& i_oExpectedType);
/// Success for an empty expected type; ERR_INVALID_ARG for an empty checked
/// type.
tResult is_compatible(const dava::ant::iobject_ptr<const ant::IStreamType>& i_pCheckedType,
                      const dava::ant::iobject_ptr<const ant::IStreamType>& i_pExpectedType);
tResult is_compatible(const ant::IStreamType& i_oCheckedType,
                      const dava::ant::iobject_ptr<const ant::IStreamType>& i_pExpectedType);
tResult is_compatible(const dava::ant::iobject_ptr<const ant::IStreamType>& i_pCheckedType,
                      const ant::IStreamType& i_oExpectedType);

} // namespace flash
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_STREAMTYPE_H
