#pragma once

#include "AbstractRtfOutput.h"
#include "Destination.h"

namespace RtfReader {

// A text part of the information group; only the last text piece counts.
class PcdataDestination : public Destination
{
public:
    using Destination::Destination;

    void handleControlWord(const QString &word, bool hasValue, int value) override;
    void handlePlainText(const QString &text) override { m_pcdata = text; }

protected:
    QString pcdata() const { return m_pcdata; }

private:
    QString m_pcdata;
};

// The text parts differ only in the output call they make when their group closes.
template<void (AbstractRtfOutput::*Setter)(const QString &)>
class PcdataDestinationFor : public PcdataDestination
{
public:
    using PcdataDestination::PcdataDestination;

    void finishDestination() override { (output()->*Setter)(pcdata()); }
};

using AuthorPcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setAuthor>;
using CategoryPcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setCategory>;
using CommentPcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setComment>;
using CompanyPcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setCompany>;
using DocumentCommentPcdataDestination =
    PcdataDestinationFor<&AbstractRtfOutput::setDocumentComment>;
using HLinkBasePcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setHLinkBase>;
using KeywordsPcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setKeywords>;
using ManagerPcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setManager>;
using OperatorPcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setOperatorName>;
using SubjectPcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setSubject>;
using TitlePcdataDestination = PcdataDestinationFor<&AbstractRtfOutput::setTitle>;

// The generator's text ends with ";", which is not part of the name.
class GeneratorPcdataDestination : public PcdataDestination
{
public:
    using PcdataDestination::PcdataDestination;

    void finishDestination() override;
};

} // namespace RtfReader
