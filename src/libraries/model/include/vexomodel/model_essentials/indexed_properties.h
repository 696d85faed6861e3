// The indexed properties of one kind of element model, as one table: per
// index the property's name, the default that the meta description reports,
// and how the value is read from and written to a model. The table applies
// the rules every element model shares: an empty variant is refused before
// the index is looked at, an index outside the table is not found, and the
// meta description lists the rows in index order.
//
//   static const cIndexedProperties<IOptionsModel> s_oProperties{
//       {"Name", &TextDefault,
//        [](const IOptionsModel& oModel, vexo_util::cVariant& oValue) { oValue = TextValue(oModel.GetName()); },
//        [](IOptionsModel& oModel, const vexo_util::cVariant& oValue) { oModel.SetName(TextOf(oValue)); }}};
//   tResult cOptionsModel::GetProperty(tUInt32 ui32Index, cVariant& oValue) const
//   {
//       return s_oProperties.Get(*this, ui32Index, oValue);
//   }
//
// cIndexedPropertyModel<I> gives a model of interface I these operations
// from I's static GetPropertyTable() and GetMetaTypeStatic().
#ifndef VEXOMODEL_MODEL_ESSENTIALS_INDEXED_PROPERTIES_H
#define VEXOMODEL_MODEL_ESSENTIALS_INDEXED_PROPERTIES_H

#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_essentials/modelpath.h>

#include <vexo_util/core/result.h>
#include <vexo_util/core/variant.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

/// A text as a string variant, embedded zeros included.
inline vexo_util::cVariant TextValue(const std::string& strText)
{
    return vexo_util::cVariant(std_to_vexo_string(strText));
}

/// The text form of any variant.
inline std::string TextOf(const vexo_util::cVariant& oValue)
{
    return vexo_to_std_string(oValue.AsString());
}

/// The meta defaults the element models use.
inline vexo_util::cVariant TextDefault()
{
    return vexo_util::cVariant("");
}

inline vexo_util::cVariant BoolDefault()
{
    return vexo_util::cVariant(false);
}

inline vexo_util::cVariant EmptyDefault()
{
    return vexo_util::cVariant();
}

template <typename TModel>
class cIndexedProperties
{
public:
    typedef vexo_util::cVariant (*tDefault)();
    typedef tVoid (*tGetter)(const TModel&, vexo_util::cVariant&);
    typedef tVoid (*tSetter)(TModel&, const vexo_util::cVariant&);

    struct tRow
    {
        const tChar* strName;
        tDefault fnDefault;
        tGetter fnGet;
        tSetter fnSet;
    };

    cIndexedProperties(std::initializer_list<tRow> lstRows) : m_vecRows(lstRows) {}

    tUInt32 Count() const
    {
        return static_cast<tUInt32>(m_vecRows.size());
    }

    /// Calls @p fnCallback once per row, in index order.
    tVoid Meta(const IModel::tPropertyMetaCallback& fnCallback) const
    {
        for (const tRow& sRow : m_vecRows)
        {
            fnCallback(sRow.strName, sRow.fnDefault());
        }
    }

    /// @retval ERR_NOT_FOUND "Property not found"; @p oValue is unchanged
    tResult Get(const TModel& oModel, tUInt32 ui32Index, vexo_util::cVariant& oValue) const
    {
        if (ui32Index >= m_vecRows.size())
        {
            return NotFound();
        }
        m_vecRows[ui32Index].fnGet(oModel, oValue);
        return ERR_NOERROR;
    }

    /**
     * @retval ERR_EMPTY     "Unabled to set a empty variant", whatever the index
     * @retval ERR_NOT_FOUND "Property not found"
     */
    tResult Set(TModel& oModel, tUInt32 ui32Index, const vexo_util::cVariant& oValue) const
    {
        if (oValue.IsEmpty())
        {
            return tResult(ERR_EMPTY, "Unabled to set a empty variant", __LINE__, __FILE__, __func__);
        }
        if (ui32Index >= m_vecRows.size())
        {
            return NotFound();
        }
        m_vecRows[ui32Index].fnSet(oModel, oValue);
        return ERR_NOERROR;
    }

private:
    static tResult NotFound()
    {
        return tResult(ERR_NOT_FOUND, "Property not found", __LINE__, __FILE__, __func__);
    }

    std::vector<tRow> m_vecRows;
};

template <typename TInterface>
class cIndexedPropertyModel : public cBaseModel, public virtual TInterface
{
public:
    tResult GetProperty(tUInt32 ui32Index, vexo_util::cVariant& oValue) const override
    {
        return TInterface::GetPropertyTable().Get(*this, ui32Index, oValue);
    }

    tVoid GetPropertiesMeta(const IModel::tPropertyMetaCallback& fnCallback) const override
    {
        TInterface::GetPropertyTable().Meta(fnCallback);
    }

    tResult SetProperty(tUInt32 ui32Index, const vexo_util::cVariant& oValue) override
    {
        return TInterface::GetPropertyTable().Set(*this, ui32Index, oValue);
    }

    tUInt32 CountProperties() const override
    {
        return TInterface::GetPropertyTable().Count();
    }

    std::string GetMetaType() const override
    {
        return TInterface::GetMetaTypeStatic();
    }

protected:
    cIndexedPropertyModel(IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
        : cBaseModel(pParent, pRepository)
    {
    }

    ~cIndexedPropertyModel() override = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_INDEXED_PROPERTIES_H
