// A media description service that answers every struct with one chosen
// text or one chosen failure, and counts the questions.
#ifndef VEXOMEDIADESCRIPTION_TEST_SUPPORT_FAKE_MEDIA_DESCRIPTION_SERVICE_H
#define VEXOMEDIADESCRIPTION_TEST_SUPPORT_FAKE_MEDIA_DESCRIPTION_SERVICE_H

#include <vexosystemsdk/media_description_service_intf.h>

#include <vexo_dava/object.h>

#include <string>

namespace vexo_mediadescription_test
{

class cFakeMediaDescriptionService
    : public vexo::dava::catwo::object<vexo::services::ant::IMediaDescriptionService>
{
public:
    std::string m_strText;
    tResult m_oResult = ERR_NOERROR;
    mutable std::string m_strAsked;

    tResult GetStructMediaDescription(const tChar* i_strStructName,
                                      vexo::base::ant::IString&& o_strDescription) const override
    {
        m_strAsked = i_strStructName;
        if (m_oResult.IsFailed())
        {
            return m_oResult;
        }
        return o_strDescription.Set(m_strText.c_str());
    }
};

} // namespace vexo_mediadescription_test

#endif // VEXOMEDIADESCRIPTION_TEST_SUPPORT_FAKE_MEDIA_DESCRIPTION_SERVICE_H
