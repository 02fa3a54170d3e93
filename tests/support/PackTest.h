#pragma once

#include "engine/assets/AssetBundle.h"
#include "tests/support/EngineTest.h"
#include "tools/pack/Packer.h"

#include <sstream>

namespace Velmora {

// A folder of sources that the test writes, and the packer's output for it.
class PackTest : public EngineTest {
protected:
    void Author(const Path& name, std::string_view text) { ASSERT_TRUE(Files::Write(m_Source / name, text)); }

    [[nodiscard]] bool Pack()
    {
        std::ostringstream report;
        const bool isPacked = Packer(m_Source, m_Out, report).Pack();
        m_Report = report.str();
        return isPacked;
    }

    std::shared_ptr<AssetBundle> Open(const Path& bundle) const { return *AssetBundle::OpenFile(m_Out / bundle); }

    TemporaryFolder m_Folder;
    Path m_Source = m_Folder.path() / "assets";
    Path m_Out = m_Folder.path() / "content";
    std::string m_Report; // of the last Pack
};

} // namespace Velmora
