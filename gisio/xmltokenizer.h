#pragma once
// A pull tokenizer of XML for the readers of large exchange files (GML, WFS
// answers, KML): the file is read from its device in blocks, never whole, and
// every token is handed over as UTF-8 bytes that refer into the tokenizer's
// buffer, so that a million elements cost no heap call each.
//
// Tokens: the start and end of an element (an empty element <a/> gives
// both), character data (a text between tags or a CDATA section; a text
// broken by a comment comes as two), a document type declaration (reported,
// its contents skipped: a caller that will not read DTDs refuses it), the
// end of the document, and Invalid at the first fault, after which the
// tokenizer stays Invalid. Comments and processing instructions are checked
// and skipped; the XML declaration is read for its encoding.
//
// Texts: the five predefined entities and character references are
// resolved, line ends are made "\n", and in attribute values every TAB, line
// end and blank is a blank; any other entity is a fault (no DTD is read).
// Names are qualified names, "prefix:local" or "local"; no namespace is
// looked up: a caller going by local names uses localName(), and an
// attribute declaring a namespace (xmlns, xmlns:p) says so.
//
// Checked: the file's bytes are valid UTF-8 (or the encoding that its byte
// order mark or declaration names, turned into UTF-8 as it is read), every
// character is one XML allows, names are well formed, end tags match their
// start tags, attributes are quoted and not repeated, there is one root
// element and nothing but comments, processing instructions and white space
// around it. A fault is described in Danish with its line (errorString,
// lineNumber). Every scan stays inside the bytes read; a token longer than
// the buffer makes it grow to hold that token alone, up to the most a
// token may take (setMaxTokenBytes): a longer one is a fault of its own
// (tokenTooLarge), found before its bytes are held.

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

class XmlTokenizer {
public:
    enum Token { None, StartElement, EndElement, Characters, DocType, EndDocument, Invalid };

    struct Attribute {
        std::string_view qualifiedName;
        std::string_view value;
        // xmlns or xmlns:prefix
        bool isNamespaceDeclaration() const;
    };

    static constexpr qsizetype defaultBlockBytes = 64 * 1024;

    // Reads from device, which must be open, blockBytes at a time (at least 1).
    explicit XmlTokenizer(QIODevice *device, qsizetype blockBytes = defaultBlockBytes);
    XmlTokenizer(const XmlTokenizer &) = delete;
    XmlTokenizer &operator=(const XmlTokenizer &) = delete;
    ~XmlTokenizer();

    // The next token. What it refers to stays valid until the next call.
    Token next();
    Token token() const { return m_token; }
    bool hasError() const { return m_token == Invalid; }

    // StartElement and EndElement: the element's name as written, and its
    // parts before and after the colon (prefix empty without one).
    std::string_view qualifiedName() const { return m_name; }
    std::string_view prefix() const;
    std::string_view localName() const;
    // StartElement: its attributes in the order written.
    const std::vector<Attribute> &attributes() const { return m_attributes; }
    // The qualified name of the innermost element open now (empty before
    // the root and after it).
    std::string_view openElement() const;
    // Characters: the text, resolved.
    std::string_view text() const { return m_text; }
    bool isCData() const { return m_cdata; }

    // The line (from 1) where the token at hand starts; after a fault, the
    // line of the fault.
    qint64 lineNumber() const;
    // The fault, empty while there is none.
    const QString &errorString() const { return m_error; }

    // The most bytes one token may take (a text between two tags, a tag
    // with its attributes); 0, as at first, for no limit.
    void setMaxTokenBytes(qsizetype bytes) { m_maxToken = bytes; }
    // The fault is a token beyond that size; the element it belongs to (a
    // text's element, a tag's own) as its qualified name.
    bool tokenTooLarge() const { return m_tokenTooLarge; }
    const std::string &tooLargeElement() const { return m_tooLargeElement; }

private:
    // Input.
    bool fill();
    void ensureRoom(qsizetype bytes);
    bool appendDecoded(const char *raw, qsizetype n);
    void transcodeRest();
    bool useEncoding(const QByteArray &declared);
    bool prepareStart();
    bool readXmlDeclaration(std::string_view body, QByteArray &encoding);
    // Token offset i (from the token's start) is in the buffer; false at
    // the end of the input.
    bool have(qsizetype i);
    bool startsWith(qsizetype i, std::string_view bytes);
    char at(qsizetype i) const { return m_buffer[std::size_t(m_begin + i)]; }
    const char *tokenStart() const { return m_buffer.get() + m_begin; }
    void consume(qsizetype n) { m_begin += n; }

    // Tokens.
    Token readText();
    Token readMarkup();
    Token readStartTag(qsizetype end);
    Token readEndTag(qsizetype end);
    Token readCData();
    Token readDocType();
    bool skipComment();
    bool skipProcessingInstruction();
    qsizetype findTagEnd();
    qsizetype findSequence(qsizetype from, std::string_view sequence);

    // Pieces.
    qsizetype scanName(const char *p, const char *end, std::string_view &name);
    bool checkedUtf8(const char *p, const char *end, int &length);
    bool resolve(const char *p, const char *end, int runKind, std::string &out, bool &changed);
    Token failAt(qsizetype bufferOffset, const QString &what);
    Token failAtEnd(const QString &what);
    qint64 lineAt(qsizetype bufferOffset) const;

    QIODevice *m_device;
    qsizetype m_block;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capacity = 0;
    qsizetype m_begin = 0;  // where the token at hand starts
    qsizetype m_end = 0;    // end of the bytes read
    bool m_eof = false;

    // An encoding other than UTF-8 is decoded here and written on as UTF-8.
    bool m_transcoding = false;
    QStringDecoder m_decoder;
    QByteArray m_raw;

    QString m_inputError;  // the device could not be read, or not decoded
    qsizetype m_maxToken = 0;
    bool m_tokenTooLarge = false;
    std::string m_tooLargeElement;
    void refuseTooLargeToken();

    // Lines: m_line is 1 + the line ends before buffer offset m_lineAt.
    mutable qint64 m_line = 1;
    mutable qsizetype m_lineAt = 0;
    qsizetype m_tokenAt = 0;  // buffer offset where the token at hand starts
    qint64 m_errorLine = 0;

    Token m_token = None;
    bool m_started = false;     // byte order mark and declaration looked at
    bool m_rootOpened = false;
    bool m_rootClosed = false;
    bool m_docType = false;
    bool m_pendingEnd = false;  // <a/>: its end comes next
    std::string_view m_name;
    std::vector<Attribute> m_attributes;
    std::string_view m_text;
    bool m_cdata = false;
    std::string m_scratch;  // resolved texts and attribute values
    std::vector<std::string_view> m_sortedNames;
    // The names of the open elements, one after another, and their ends.
    std::string m_open;
    std::vector<std::size_t> m_openEnds;
    QString m_error;
};
