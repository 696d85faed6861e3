// cFileVersionModel: the model of a file's file_version element (major,
// minor) whose name is a constant (cConstantNamedModel), the model's kind ("FileVersionSystem",
// "FileVersionEnvironment"); setting the name changes nothing but the dirty
// state. FileVersionProperties<I>() is the table of its interface: "Major"
// and "Minor" (unsigned values, signed meta defaults 1 and 0), "Name".
//
//   class cFileVersionEnvironmentModel final
//       : public ant::cFileVersionModel<IFileVersionEnvironmentModel, File_version_environment>
#ifndef VEXOXMLBINDING_COMMON_FILE_VERSION_MODEL_H
#define VEXOXMLBINDING_COMMON_FILE_VERSION_MODEL_H

#include <vexoxmlbinding/common/constant_named_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

inline vexo_util::cVariant MajorVersionDefault()
{
    return vexo_util::cVariant(static_cast<tInt32>(1));
}

inline vexo_util::cVariant MinorVersionDefault()
{
    return vexo_util::cVariant(static_cast<tInt32>(0));
}

/// The operations of a file version interface I
/// (IFileVersionSessionModel : IFileVersionModelOf<IFileVersionSessionModel>).
template <typename I>
class IFileVersionModelOf : public virtual IModel, public cPropertyStatics<I>
{
public:
    virtual tUInt32 GetMajor() const = 0;
    virtual tVoid SetMajor(const tUInt32& ui32Major) = 0;
    virtual tUInt32 GetMinor() const = 0;
    virtual tVoid SetMinor(const tUInt32& ui32Minor) = 0;
    /// The constant of the file kind ("FileVersionSession").
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

protected:
    ~IFileVersionModelOf() = default;
};

template <typename I>
const cIndexedProperties<I>& FileVersionProperties()
{
    static const cIndexedProperties<I> s_oProperties{
        {"Major", &MajorVersionDefault,
         [](const I& oModel, vexo_util::cVariant& oValue) { oValue = oModel.GetMajor(); },
         [](I& oModel, const vexo_util::cVariant& oValue) { oModel.SetMajor(oValue.GetUInt32()); }},
        {"Minor", &MinorVersionDefault,
         [](const I& oModel, vexo_util::cVariant& oValue) { oValue = oModel.GetMinor(); },
         [](I& oModel, const vexo_util::cVariant& oValue) { oModel.SetMinor(oValue.GetUInt32()); }},
        {"Name", &TextDefault,
         [](const I& oModel, vexo_util::cVariant& oValue) { oValue = TextValue(oModel.GetName()); },
         [](I& oModel, const vexo_util::cVariant& oValue) { oModel.SetName(TextOf(oValue)); }}};
    return s_oProperties;
}

template <typename I, typename X>
class cFileVersionModel : public cConstantNamedModel<I, X>
{
public:
    tUInt32 GetMajor() const override { return this->ReadValue(&X::getMajor); }

    tVoid SetMajor(const tUInt32& ui32Major) override { this->Write(&X::setMajor, ui32Major); }

    tUInt32 GetMinor() const override { return this->ReadValue(&X::getMinor); }

    tVoid SetMinor(const tUInt32& ui32Minor) override { this->Write(&X::setMinor, ui32Minor); }

protected:
    /// @p strKind is also the constant name.
    cFileVersionModel(tVoid* pElement, IModel* pParent,
                      const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                      const tChar* strSource)
        : cConstantNamedModel<I, X>(pElement, pParent, pRepository, strKind, strSource)
    {
    }

    ~cFileVersionModel() override = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_FILE_VERSION_MODEL_H
