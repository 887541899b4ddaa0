#include "foundation/CXMLDocument/CXMLDocument.h"

#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLProcInstNode.h"
#include "foundation/CXMLDocument/CXMLStreamWriter.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/MacRoman.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The bytes a node takes at least, for reserving the output once.
std::size_t SizeOf(const CXMLNode& node)
{
    std::size_t size = node.GetUtf8String().size();
    if (const auto* tree = dynamic_cast<const CXMLTreeNode*>(&node)) {
        size = 2 * size + 5;
        for (const auto& child : tree->Children()) {
            size += SizeOf(*child);
        }
    }
    return size;
}

void WriteNode(const CXMLNode& node, CXMLStreamWriter& out)
{
    if (const auto* tree = dynamic_cast<const CXMLTreeNode*>(&node)) {
        const bool element = dynamic_cast<const CXMLElementNode*>(&node) != nullptr;
        if (element) {
            out.Open(node.GetUtf8String());
        }
        for (const auto& child : tree->Children()) {
            WriteNode(*child, out);
        }
        if (element) {
            out.Close(node.GetUtf8String());
        }
        return;
    }
    if (const auto* text = dynamic_cast<const CXMLTextNode*>(&node)) {
        out.Text(text->GetUtf8String());
        return;
    }
    if (const auto* declaration = dynamic_cast<const CXMLProcInstNode*>(&node)) {
        out.Declaration(declaration->GetData());
    }
}

// Blank in the sense of XML: only blanks, tabs and line ends.
bool IsBlank(const QString& text)
{
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') {
            return false;
        }
    }
    return true;
}

// Only a regular file is read, opened without waiting: a named pipe under a document's name
// would hold the program in the open until some writer came.
bool OpenForReading(QFile& in, const std::filesystem::path& file)
{
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    std::FILE* stream = URegularFile::OpenForReading(file, opened, error);
    if (!stream) {
        return false;
    }
    if (!in.open(stream, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        std::fclose(stream);
        return false;
    }
    return true;
}

// What a parse tells of the document, in order. Depths count from 1 for the root element; a
// text's depth is that of the element holding it (0 outside every element).
struct SParseEvents
{
    std::function<void(const QXmlStreamReader& reader, int depth)> start;
    std::function<void(int depth)> end;
    std::function<void(const QString& text, int depth)> text;
};

// How a parse goes on where its data comes in pieces: a reader that ran out of the bytes
// given so far goes on while the source has more, and a stop set by the events ends the
// parse at once.
struct SParseFlow
{
    // Null: the data was given whole.
    const bool* sourceEnded = nullptr;
    const bool* stop = nullptr;
};

// Parses as every read of this model does: names taken as written, prefixes and all;
// declared entities expanded only so far; at most kMaxDepth levels; the character data up to
// the next tag one text, whatever entities, character references, CDATA sections or
// comments it was written with, and told only when it is not blank. False when the document
// cannot be parsed; a stopped parse counts as parsed.
bool Parse(QXmlStreamReader& reader, const SParseEvents& events, const SParseFlow& flow = {})
{
    reader.setNamespaceProcessing(false);
    reader.setEntityExpansionLimit(4096);
    QString text;
    int depth = 0;
    auto flushText = [&] {
        if (!IsBlank(text)) {
            events.text(text, depth);
        }
        text.clear();
    };
    auto waitsForMore = [&] {
        return reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && flow.sourceEnded != nullptr &&
               !*flow.sourceEnded;
    };
    while ((!reader.atEnd() && !reader.hasError()) || waitsForMore()) {
        if (flow.stop != nullptr && *flow.stop) {
            return true;
        }
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            flushText();
            if (depth >= CXMLDocument::kMaxDepth) {
                reader.raiseError(QStringLiteral("elements nested too deeply"));
                break;
            }
            events.start(reader, ++depth);
            break;
        case QXmlStreamReader::EndElement:
            flushText();
            events.end(depth--);
            break;
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        default:
            // The declaration, comments, processing instructions, the document type and
            // entities that are not resolved are not part of the model.
            break;
        }
    }
    return !reader.hasError() || (flow.stop != nullptr && *flow.stop);
}

// The bytes of a source as a device the reader takes them from as it needs them.
class CSourceDevice : public QIODevice
{
public:
    explicit CSourceDevice(const CXMLDocument::ByteSource& source) : mSource(source)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    const bool* Ended() const { return &mEnded; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // The source ends the data once it gives nothing.
        if (!mEnded && size > 0) {
            const std::size_t read = mSource(data, std::size_t(size));
            mEnded = read == 0;
            if (!mEnded) {
                return qint64(read);
            }
        }
        return mEnded ? -1 : 0;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const CXMLDocument::ByteSource& mSource;
    bool mEnded = false;
};

std::unique_ptr<CXMLElementNode> MakeElement(const QXmlStreamReader& reader, CXMLDocument::EAttributes attributes)
{
    auto element =
        std::make_unique<CXMLElementNode>(reader.qualifiedName().toString().toStdString(), kTextEncodingUTF8);
    if (attributes == CXMLDocument::EAttributes::Keep) {
        // Walked as a const copy: a non-const walk would copy the shared list first.
        const QXmlStreamAttributes read = reader.attributes();
        std::vector<CXMLElementNode::SAttribute> kept;
        kept.reserve(std::size_t(read.size()));
        for (const QXmlStreamAttribute& attribute : read) {
            kept.push_back(
                {attribute.qualifiedName().toString().toStdString(), attribute.value().toString().toStdString()});
        }
        element->SetAttributes(std::move(kept));
    }
    return element;
}

std::unique_ptr<CXMLTextNode> MakeText(const QString& text)
{
    return std::make_unique<CXMLTextNode>(text.toStdString(), kTextEncodingUTF8);
}
} // namespace

CXMLDocument::CXMLDocument() : mDocumentNode(std::make_unique<CXMLDocumentNode>())
{
    mIndex.emplace(mDocumentNode->GetKey(), mDocumentNode.get());
    AddNode(mDocumentNode.get(), std::make_unique<CXMLProcInstNode>());
}

CXMLDocument::~CXMLDocument() = default;

CXMLNode* CXMLDocument::AddNode(CXMLNode* parent, std::unique_ptr<CXMLNode> child)
{
    auto* tree = dynamic_cast<CXMLTreeNode*>(parent);
    CErr::CheckNull(tree, __PRETTY_FUNCTION__, "Parent node not a CXMLTreeNode");
    if (!child) {
        return nullptr;
    }
    std::string key = child->GetKey();
    if (key.empty()) {
        return nullptr;
    }
    CXMLNode* added = tree->AddChild(std::move(child));
    mIndex.emplace(std::move(key), added);
    return added;
}

CXMLNode* CXMLDocument::AddNode(std::string_view parentKey, std::unique_ptr<CXMLNode> child)
{
    auto [first, last] = mIndex.equal_range(parentKey);
    if (first == last || std::next(first) != last) {
        return nullptr;
    }
    return AddNode(first->second, std::move(child));
}

CXMLNode* CXMLDocument::GetNodeByKey(std::string_view key) const
{
    auto it = mIndex.find(key);
    return it == mIndex.end() ? nullptr : it->second;
}

std::string CXMLDocument::WriteData() const
{
    std::string text;
    text.reserve(SizeOf(*mDocumentNode) + 64);
    {
        CXMLStreamWriter out(text);
        WriteNode(*mDocumentNode, out);
    }
    return text;
}

std::error_code CXMLDocument::WriteToFile(const std::filesystem::path& file) const
{
    return CXMLStreamWriter::WriteFile(file, [this](CXMLStreamWriter& out) { WriteNode(*mDocumentNode, out); });
}

bool CXMLDocument::Read(const std::filesystem::path& file, EAttributes attributes)
{
    QFile in;
    if (!OpenForReading(in, file)) {
        return false;
    }
    QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        return false;
    }
    return ReadData(std::string_view(data.constData(), size_t(data.size())), attributes);
}

bool CXMLDocument::ReadData(std::string_view data, EAttributes attributes)
{
    QXmlStreamReader reader(QByteArray::fromRawData(data.data(), qsizetype(data.size())));

    // Parsed aside first, so a document that turns out damaged leaves this one unchanged.
    std::vector<std::unique_ptr<CXMLNode>> topLevel;
    std::vector<CXMLNode*> inOrder;
    std::vector<CXMLTreeNode*> open;

    auto place = [&](std::unique_ptr<CXMLNode> node) {
        CXMLNode* placed =
            open.empty() ? topLevel.emplace_back(std::move(node)).get() : open.back()->AddChild(std::move(node));
        inOrder.push_back(placed);
        return placed;
    };
    const SParseEvents events{[&](const QXmlStreamReader& start, int) {
                                  open.push_back(static_cast<CXMLTreeNode*>(place(MakeElement(start, attributes))));
                              },
                              [&](int) {
                                  if (!open.empty()) {
                                      open.pop_back();
                                  }
                              },
                              [&](const QString& text, int) { place(MakeText(text)); }};
    if (!Parse(reader, events)) {
        return false;
    }

    for (auto& node : topLevel) {
        mDocumentNode->AddChild(std::move(node));
    }
    for (CXMLNode* node : inOrder) {
        mIndex.emplace(node->GetKey(), node);
    }
    return true;
}

CXMLDocument::EChildren CXMLDocument::ReadChildren(const std::filesystem::path& file, std::string_view parentKey,
                                                   const std::function<bool(const CXMLNode&)>& visit)
{
    QFile in;
    if (!OpenForReading(in, file)) {
        return EChildren::kUnreadable;
    }
    // The whole file is parsed once first, so that a damaged one hands over nothing.
    {
        QXmlStreamReader check(&in);
        const SParseEvents nothing{[](const QXmlStreamReader&, int) {}, [](int) {}, [](const QString&, int) {}};
        if (!Parse(check, nothing) || in.error() != QFileDevice::NoError || !in.seek(0)) {
            return EChildren::kUnreadable;
        }
    }

    // The depth of the parent once found; the first node of its key counts, as GetNodeByKey
    // finds it, and a text of that key has no children.
    int parentDepth = -1;
    bool parentDone = false;
    bool stopped = false;
    std::unique_ptr<CXMLElementNode> child;
    std::vector<CXMLTreeNode*> open;
    auto inParent = [&](int depth) { return parentDepth >= 0 && !parentDone && !stopped && depth > parentDepth; };
    const SParseEvents events{[&](const QXmlStreamReader& start, int depth) {
                                  if (parentDepth < 0 && !parentDone) {
                                      if (MacRoman::FromUtf8(start.qualifiedName().toString().toStdString()) ==
                                          parentKey) {
                                          parentDepth = depth;
                                      }
                                  } else if (inParent(depth)) {
                                      std::unique_ptr<CXMLElementNode> element = MakeElement(start, EAttributes::Drop);
                                      CXMLElementNode* made = element.get();
                                      if (depth == parentDepth + 1) {
                                          child = std::move(element);
                                          open.clear();
                                      } else if (!open.empty()) {
                                          open.back()->AddChild(std::move(element));
                                      }
                                      open.push_back(made);
                                  }
                              },
                              [&](int depth) {
                                  if (depth == parentDepth && !parentDone) {
                                      parentDone = true;
                                  } else if (inParent(depth)) {
                                      open.pop_back();
                                      if (depth == parentDepth + 1) {
                                          stopped = !visit(*child);
                                          child.reset();
                                      }
                                  }
                              },
                              [&](const QString& text, int depth) {
                                  if (parentDepth < 0 && !parentDone) {
                                      parentDone = MacRoman::FromUtf8(text.toStdString()) == parentKey;
                                  } else if (inParent(depth + 1)) {
                                      if (depth == parentDepth) {
                                          stopped = !visit(*MakeText(text));
                                      } else if (!open.empty()) {
                                          open.back()->AddChild(MakeText(text));
                                      }
                                  }
                              }};
    QXmlStreamReader reader(&in);
    if (!Parse(reader, events)) {
        return EChildren::kUnreadable;
    }
    return parentDepth >= 0 ? EChildren::kRead : EChildren::kNoParent;
}

CXMLDocument::EStreamed CXMLDocument::StreamElements(const ByteSource& source, const SElementVisitor& visitor)
{
    CSourceDevice device(source);
    QXmlStreamReader reader(&device);
    struct SOpen
    {
        std::unique_ptr<CXMLElementNode> element;
        bool hasChild = false;
    };
    std::vector<SOpen> open;
    bool stop = false;
    const SParseEvents events{[&](const QXmlStreamReader& start, int depth) {
                                  if (!open.empty()) {
                                      open.back().hasChild = true;
                                  }
                                  open.push_back({MakeElement(start, EAttributes::Keep)});
                                  stop = visitor.start && !visitor.start(*open.back().element, depth);
                              },
                              [&](int depth) {
                                  if (open.empty()) {
                                      return;
                                  }
                                  const std::unique_ptr<CXMLElementNode> ended = std::move(open.back().element);
                                  open.pop_back();
                                  stop = visitor.end && !visitor.end(*ended, depth);
                              },
                              [&](const QString& text, int) {
                                  if (open.empty()) {
                                      return;
                                  }
                                  // Only as an element's first child: the one text its readers
                                  // ask for.
                                  if (!open.back().hasChild) {
                                      open.back().element->AddChild(MakeText(text));
                                  }
                                  open.back().hasChild = true;
                              }};
    if (!Parse(reader, events, {device.Ended(), &stop})) {
        return EStreamed::kNotWellFormed;
    }
    return stop ? EStreamed::kStopped : EStreamed::kRead;
}
