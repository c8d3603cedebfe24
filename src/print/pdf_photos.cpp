/*
 * Checks whether a JPEG file can be carried unchanged into a PDF, and gives each accepted photo
 * its own one-pixel-wide mono picture whose height is a unique mark. After Qt has written the PDF,
 * rewrite() finds each marked image object by its height and swaps in an object holding the JPEG
 * bytes with /DCTDecode. It then rebuilds the cross-reference table with shifted offsets.
 * standIn() must be called while painting and rewrite() afterwards; m_byMark points into m_photos,
 * whose std::map nodes keep their address as entries are added.
 */
#include "print/pdf_photos.h"

#include "cover/cover_pictures.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <vector>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// A stand-in is one pixel wide and far taller than any picture a cover prints: its height names
// its photo in the file Qt writes.
constexpr int kFirstMark = 60001;
// Larger files are not read whole for this: they are drawn as any picture.
constexpr qint64 kMaxJpegBytes = 64 * 1024 * 1024;

// Reads two bytes, high byte first; callers keep `at + 1` inside the array through their own
// length checks.
int bigEndian16(const QByteArray& b, qsizetype at)
{
    return (static_cast<uchar>(b[at]) << 8) | static_cast<uchar>(b[at + 1]);
}

}  // namespace

std::optional<JpegFacts> pdfReadyJpeg(const QByteArray& b)
{
    // The file must hold at least four bytes and begin with the JPEG start-of-image marker.
    if (b.size() < 4 || static_cast<uchar>(b[0]) != 0xFF || static_cast<uchar>(b[1]) != 0xD8) {
        return std::nullopt;
    }
    qsizetype at = 2;
    // Each step needs the 0xFF prefix, the marker byte and a two-byte length, so a file ending
    // before any frame header yields nothing.
    while (at + 4 <= b.size()) {
        if (static_cast<uchar>(b[at]) != 0xFF) {
            return std::nullopt;
        }
        const auto marker = static_cast<uchar>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            // Moving one byte lets the next 0xFF be read as the marker's prefix: FF FF C0 becomes
            // FF C0.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {  // the end, or the data, before any frame header
            return std::nullopt;
        }
        // The length counts its own two bytes but not the marker, so a segment at 2 with length 17
        // is followed by one at 21.
        const int length = bigEndian16(b, at + 2);
        if (length < 2 || at + 2 + length > b.size()) {
            return std::nullopt;
        }
        // Frame header: byte 4 is precision, bytes 5–6 height, 7–8 width and 9 the component
        // count; length 8 or more with the bounds check keeps byte 9 inside the file.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (length < 8) {
                return std::nullopt;
            }
            const int precision = static_cast<uchar>(b[at + 4]);
            const QSize size(bigEndian16(b, at + 7), bigEndian16(b, at + 5));
            const int components = static_cast<uchar>(b[at + 9]);
            if (precision != 8 || size.isEmpty() || (components != 1 && components != 3)) {
                return std::nullopt;
            }
            return JpegFacts{size, components};
        }
        // Lossless, hierarchical and arithmetic-coded frames: not for every PDF reader.
        if (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return std::nullopt;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

PdfPhotos::PdfPhotos(int maxSide) : m_maxSide(maxSide) {}

QImage PdfPhotos::standIn(const QString& path)
{
    // An empty path gets a null picture and no map entry.
    if (path.isEmpty()) {
        return {};
    }
    if (const auto known = m_photos.find(path); known != m_photos.end()) {
        return known->second.standIn;
    }
    // The entry is made before any check, so a rejected photo keeps a null picture and later calls
    // return it without reading the file again.
    Photo& photo = m_photos[path];
    QFile file;
    QString ignored;
    if (!openPictureFile(file, path, &ignored) || file.size() > kMaxJpegBytes) {
        return {};
    }
    // The bytes are read for the marker check; rewrite() later copies them into the PDF as they
    // are.
    photo.jpeg = file.readAll();
    const std::optional<JpegFacts> facts = pdfReadyJpeg(photo.jpeg);
    // What the photo shows must be what the file holds: no turn asked for by its camera, and
    // Qt's own reader agreeing on its size.
    file.seek(0);
    QImageReader reader(&file);
    // With auto-transform on, any orientation the file asks for makes transformation() something
    // other than none, which rejects the photo.
    reader.setAutoTransform(true);
    if (!facts || reader.format() != "jpeg" || reader.size() != facts->size ||
        reader.transformation() != QImageIOHandler::TransformationNone ||
        std::max(facts->size.width(), facts->size.height()) > m_maxSide) {
        // A rejected photo keeps no bytes in memory.
        photo.jpeg.clear();
        return {};
    }
    photo.facts = *facts;
    // Marks count accepted photos only: the first gets 60001, the next 60002. m_byMark never
    // shrinks, so no mark repeats.
    const int mark = kFirstMark + static_cast<int>(m_byMark.size());
    photo.standIn = QImage(1, mark, QImage::Format_Mono);
    photo.standIn.fill(0);
    m_byMark.emplace(mark, &photo);
    return photo.standIn;
}

QByteArray PdfPhotos::rewrite(const QByteArray& pdf, QString* error) const
{
    // With no accepted photo there is nothing to find, and the bytes come back unchanged.
    if (m_byMark.empty()) {
        return pdf;
    }
    auto fail = [error](const QString& why) {
        *error = why;
        return QByteArray();
    };
    // The cross-reference table Qt writes: "xref", "0 N", then N lines of 20 bytes.
    const qsizetype table = pdf.lastIndexOf("\nxref\n");
    const qsizetype countEnd = table < 0 ? -1 : pdf.indexOf('\n', table + 6);
    if (countEnd < 0) {
        return fail(u"no cross-reference table"_s);
    }
    const QList<QByteArray> range = pdf.mid(table + 6, countEnd - table - 6).split(' ');
    // Only a single subsection starting at object 0 is understood.
    bool ok = range.size() == 2 && range[0] == "0";
    const int count = ok ? range[1].toInt(&ok) : 0;
    const qsizetype entries = countEnd + 1;
    if (!ok || count < 1 || entries + qsizetype(count) * 20 > pdf.size()) {
        return fail(u"a cross-reference table of an unknown form"_s);
    }
    // Entry 0 and free entries stay at -1; for an in-use entry the first ten digits of the 20-byte
    // line give the object's byte offset.
    std::vector<qint64> offsets(static_cast<std::size_t>(count), -1);
    for (int n = 1; n < count; ++n) {
        const QByteArray line = pdf.mid(entries + qsizetype(n) * 20, 20);
        if (line.endsWith("n \n")) {
            offsets[static_cast<std::size_t>(n)] = line.left(10).toLongLong(&ok);
            if (!ok) {
                return fail(u"a cross-reference table of an unknown form"_s);
            }
        }
    }
    // The trailer must follow the table directly, because it is copied unchanged into the output.
    const qsizetype trailer = entries + qsizetype(count) * 20;
    if (!pdf.mid(trailer).startsWith("trailer\n")) {
        return fail(u"no trailer"_s);
    }

    struct Replacement
    {
        qsizetype from;
        qsizetype to;
        QByteArray bytes;
    };
    std::vector<Replacement> replacements;
    for (const auto& [mark, photo] : m_byMark) {
        // Qt writes an image's /Width and /Height on adjacent lines, and only a marked picture has
        // width 1 with this height.
        const QByteArray key = "/Width 1\n/Height " + QByteArray::number(mark) + '\n';
        const qsizetype at = pdf.indexOf(key);
        if (at < 0 || at > table) {
            continue;  // made but never drawn: the box it was for showed nothing
        }
        // The object holding it: the last one to start before it.
        int number = -1;
        // The object holding the key is the one with the largest offset below it.
        for (int n = 1; n < count; ++n) {
            const qint64 start = offsets[static_cast<std::size_t>(n)];
            if (start >= 0 && start < at &&
                (number < 0 || start > offsets[static_cast<std::size_t>(number)])) {
                number = n;
            }
        }
        const QByteArray head = QByteArray::number(number) + " 0 obj\n";
        const qsizetype from = number < 0 ? -1 : offsets[static_cast<std::size_t>(number)];
        const qsizetype end = pdf.indexOf("endobj\n", at);
        // The object must start where the table says, with its own number, and have /Subtype
        // /Image before the key; otherwise nothing is written.
        if (from < 0 || pdf.mid(from, head.size()) != head || end < 0 ||
            !pdf.mid(from, at - from).contains("/Subtype /Image")) {
            return fail(u"a photo's place that is not an image"_s);
        }
        // The new object keeps the old number, so references to it from page resources still
        // resolve.
        QByteArray object = head;
        object += "<<\n/Type /XObject\n/Subtype /Image\n/Width " +
                  QByteArray::number(photo->facts.size.width()) + "\n/Height " +
                  QByteArray::number(photo->facts.size.height()) + "\n/BitsPerComponent 8\n/ColorSpace " +
                  (photo->facts.components == 1 ? "/DeviceGray" : "/DeviceRGB") + "\n/Length " +
                  QByteArray::number(photo->jpeg.size()) + "\n/Filter /DCTDecode\n>>\nstream\n";
        object += photo->jpeg;
        object += "\nendstream\nendobj\n";
        // `end + 7` moves past "endobj\n", so the whole old object is cut.
        replacements.push_back({from, end + 7, std::move(object)});
    }
    // m_byMark iterates by mark, not by file position, and the copy below needs ascending order.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.from < b.from; });

    QByteArray out;
    out.reserve(pdf.size() + 1024 * qsizetype(replacements.size()));
    qsizetype copied = 0;
    // Each object moves by what was replaced before it.
    std::vector<std::pair<qsizetype, qsizetype>> shifts;  // (from, shift after it)
    qsizetype shift = 0;
    // Each replaced span is skipped in the copy. A 300-byte object replaced by 5300 bytes adds
    // 5000 to the shift of every later object.
    for (const Replacement& r : replacements) {
        out += pdf.mid(copied, r.from - copied);
        out += r.bytes;
        copied = r.to;
        shift += r.bytes.size() - (r.to - r.from);
        shifts.emplace_back(r.from, shift);
    }
    // This copies up to and including the newline before "xref", so the new table starts at
    // newTable.
    out += pdf.mid(copied, table + 1 - copied);
    const qsizetype newTable = out.size();
    out += "xref\n0 " + QByteArray::number(count) + '\n';
    // Entry 0, the head of the free list, is copied unchanged.
    out += pdf.mid(entries, 20);
    for (int n = 1; n < count; ++n) {
        const qint64 start = offsets[static_cast<std::size_t>(n)];
        if (start < 0) {
            out += pdf.mid(entries + qsizetype(n) * 20, 20);
            continue;
        }
        qsizetype moved = 0;
        // Shifts are cumulative and ascending, so the last one starting before this object
        // applies. A replaced object starts exactly at its own `from` and moves only by the
        // replacements before it.
        for (const auto& [from, after] : shifts) {
            if (from < start) {
                moved = after;
            }
        }
        // Ten digits, generation 00000 and " n \n" keep each line at 20 bytes, for example
        // "0000012345 00000 n \n".
        out += QByteArray::number(start + moved).rightJustified(10, '0') + " 00000 n \n";
    }
    const qsizetype startxref = pdf.indexOf("startxref\n", trailer);
    if (startxref < 0) {
        return fail(u"no trailer"_s);
    }
    out += pdf.mid(trailer, startxref - trailer);
    // The trailer dictionary is kept; only startxref is rewritten to point at the new table.
    out += "startxref\n" + QByteArray::number(newTable) + "\n%%EOF\n";
    return out;
}

}  // namespace pochetto
