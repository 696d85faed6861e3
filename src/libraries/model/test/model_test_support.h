// Stand-ins shared by the tests of the configuration model: in-memory models
// with fixed names and properties, recording sinks and a log capture.
#ifndef VEXOMODEL_TEST_MODEL_TEST_SUPPORT_H
#define VEXOMODEL_TEST_MODEL_TEST_SUPPORT_H

#include <vexomodel.h>
#include <vexomodel_testing/test_file_kind.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// A model in memory: a name, a meta type and typed properties.
class cFakeModel : public ant::cBaseModel
{
public:
    cFakeModel(std::string strName, IModel* pParent = nullptr,
               std::weak_ptr<IModelRepository> pRepository = std::weak_ptr<IModelRepository>(),
               std::string strMetaType = "")
        : ant::cBaseModel(pParent, pRepository), m_strName(std::move(strName)), m_strMetaType(std::move(strMetaType))
    {
    }

    /// A new model added as owned child of @p pParent.
    static std::shared_ptr<cFakeModel> Child(const std::shared_ptr<cFakeModel>& pParent, const std::string& strName,
                                             const std::string& strMetaType = "")
    {
        auto pChild = std::make_shared<cFakeModel>(strName, pParent.get(), std::weak_ptr<IModelRepository>(),
                                                   strMetaType);
        pParent->AddChild(pChild);
        return pChild;
    }

    std::string GetObjectName() override { return m_strName; }
    tVoid* GetData() override { return m_pData; }
    tVoid SetData(tVoid* pData) override
    {
        m_pData = pData;
        Dirty();
    }
    std::string GetMetaType() const override { return m_strMetaType; }

    tResult GetProperty(tUInt32 ui32Index, vexo_util::cVariant& oValue) const override
    {
        if (ui32Index >= m_vecProperties.size())
        {
            return ERR_OUT_OF_RANGE;
        }
        if (m_nFailingRead == static_cast<tInt32>(ui32Index))
        {
            return ERR_FAILED;
        }
        oValue = m_vecProperties[ui32Index].second;
        return ERR_NOERROR;
    }
    tVoid GetPropertiesMeta(const tPropertyMetaCallback& fnCallback) const override
    {
        for (const auto& oProperty : m_vecProperties)
        {
            fnCallback(oProperty.first, oProperty.second);
        }
    }
    tResult SetProperty(tUInt32 ui32Index, const vexo_util::cVariant& oValue) override
    {
        if (ui32Index >= m_vecProperties.size())
        {
            return ERR_OUT_OF_RANGE;
        }
        m_vecProperties[ui32Index].second = oValue;
        Dirty();
        return ERR_NOERROR;
    }
    tUInt32 CountProperties() const override { return static_cast<tUInt32>(m_vecProperties.size()); }

    tVoid AddProperty(const std::string& strName, const vexo_util::cVariant& oValue)
    {
        m_vecProperties.emplace_back(strName, oValue);
        Dirty();
    }
    tVoid SetName(const std::string& strName) { m_strName = strName; }
    /// Reads of this index fail (-1: none).
    tInt32 m_nFailingRead = -1;

    using ant::cBaseModel::AddChild;
    using ant::cBaseModel::AddReferenceChild;
    using ant::cBaseModel::GetThis;

private:
    std::string m_strName;
    std::string m_strMetaType;
    tVoid* m_pData = nullptr;
    std::vector<std::pair<std::string, vexo_util::cVariant>> m_vecProperties;
};

/// A root with the children c1 (with the child g) and c2, and a reference
/// "ref" (unresolved).
struct tFakeTree
{
    std::shared_ptr<cFakeModel> pRoot = std::make_shared<cFakeModel>("root");
    std::shared_ptr<cFakeModel> pC1 = cFakeModel::Child(pRoot, "c1");
    std::shared_ptr<cFakeModel> pG = cFakeModel::Child(pC1, "g");
    std::shared_ptr<cFakeModel> pC2 = cFakeModel::Child(pRoot, "c2");
    std::shared_ptr<ant::cRefModelProperty<IModel>> pRef =
        std::make_shared<ant::cRefModelProperty<IModel>>("ref", pRoot.get());
};

/// A sink that records every event it gets and answers a chosen result.
class cRecordingSink final : public ant::IEventSink
{
public:
    /// The model only by address: a record must not keep it alive.
    struct tRecord
    {
        tInt32 nCode;
        IModel* pModel;
        ant::IEventSource* pSource;
    };

    explicit cRecordingSink(std::string strName = "", std::vector<std::string>* pOrder = nullptr,
                            tBool bRepositoryEvents = true)
        : m_strName(std::move(strName)), m_pOrder(pOrder), m_bRepositoryEvents(bRepositoryEvents)
    {
    }

    tResult HandleEvent(ant::IEventSource* pSource, tVoid* pEvent) override
    {
        tRecord sRecord{0, nullptr, pSource};
        if (m_bRepositoryEvents)
        {
            IModelRepositoryEvent* pRepositoryEvent = static_cast<IModelRepositoryEvent*>(pEvent);
            sRecord.nCode = pRepositoryEvent->GetEventCode();
            sRecord.pModel = pRepositoryEvent->GetModel().get();
        }
        else
        {
            sRecord.nCode = static_cast<ant::IObjectChangeEvent*>(pEvent)->GetEventCode();
        }
        m_vecRecords.push_back(sRecord);
        if (m_pOrder != nullptr)
        {
            m_pOrder->push_back(m_strName);
        }
        if (m_fnAction)
        {
            m_fnAction(pSource);
        }
        return m_oAnswer;
    }

    std::vector<tInt32> Codes() const
    {
        std::vector<tInt32> vecCodes;
        for (const tRecord& sRecord : m_vecRecords)
        {
            vecCodes.push_back(sRecord.nCode);
        }
        return vecCodes;
    }

    std::vector<tRecord> m_vecRecords;
    tResult m_oAnswer = ERR_NOERROR;
    /// Runs inside HandleEvent after recording.
    std::function<tVoid(ant::IEventSource*)> m_fnAction;

private:
    std::string m_strName;
    std::vector<std::string>* m_pOrder;
    tBool m_bRepositoryEvents;
};

/// Collects the log entries of one scope and puts the old logger back.
class cLogCapture
{
public:
    struct tEntry
    {
        tUInt8 nLevel;
        std::string strMessage;
    };

    cLogCapture() : m_oPrevious(vexo_util::log::get_logger())
    {
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                m_vecEntries.push_back({sEntry.nLogLevel, sEntry.strMessage != nullptr ? sEntry.strMessage : ""});
            });
    }
    ~cLogCapture() { vexo_util::log::set_logger(m_oPrevious); }
    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    std::vector<tEntry> Entries() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEntries;
    }
    /// The messages logged at @p nLevel.
    std::vector<std::string> At(tUInt8 nLevel) const
    {
        std::vector<std::string> vecMessages;
        for (const tEntry& sEntry : Entries())
        {
            if (sEntry.nLevel == nLevel)
            {
                vecMessages.push_back(sEntry.strMessage);
            }
        }
        return vecMessages;
    }

private:
    vexo_util::log::logger m_oPrevious;
    mutable std::mutex m_oMutex;
    std::vector<tEntry> m_vecEntries;
};

/// The object names of a model's children, with or without references.
inline std::vector<std::string> ChildNames(IModel& oModel, tBool bWithReferences)
{
    std::vector<std::string> vecNames;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            vecNames.push_back(pChild->GetObjectName());
            return ERR_NOERROR;
        },
        bWithReferences);
    return vecNames;
}

/// The children a model's walk hands out, with or without references.
inline std::vector<IModel*> Children(IModel& oModel, tBool bWithReferences)
{
    std::vector<IModel*> vecChildren;
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            vecChildren.push_back(pChild.get());
            return ERR_NOERROR;
        },
        bWithReferences);
    return vecChildren;
}

inline std::size_t NameHash(const std::string& strName)
{
    return std::hash<std::string>()(strName);
}

/// The object names of a list's entries, in list order.
template <typename I>
std::vector<std::string> Names(ant::IEventObjectList<I>& oList)
{
    std::vector<std::string> vecNames;
    oList.ForEach(
        [&](std::shared_ptr<I>& pEntry) -> tResult
        {
            vecNames.push_back(static_cast<IModel&>(*pEntry).GetObjectName());
            return ERR_NOERROR;
        });
    return vecNames;
}

/// The description of a result up to its first position annotation.
inline std::string Text(const tResult& oResult)
{
    const std::string strDescription = oResult.GetDescription();
    const std::size_t nMark = strDescription.find(" [File: ");
    return nMark == std::string::npos ? strDescription : strDescription.substr(0, nMark);
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TEST_MODEL_TEST_SUPPORT_H
