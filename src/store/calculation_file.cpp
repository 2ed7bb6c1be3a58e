#include "store/calculation_file.h"

#include "core/car/company_car_register_json.h"
#include "core/common/number_text.h"
#include "store/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <optional>

namespace nettora {

namespace {

// What marks a file as a calculation of this program, and the version of its
// layout this program writes and reads.
const QString kFileKind = QStringLiteral("Nettora 2015 calculation");
constexpr int kFileVersion = 1;
// A calculation is a few hundred bytes, or with a company car's register
// about as long as the register: anything longer than the longest register
// and its inputs is no calculation of ours and is not read into memory (an
// endless source, /dev/zero, stops there). What the program writes stays
// within it, so it reads back whatever it saved.
constexpr qint64 kLargestFile = static_cast<qint64>(kMostRegisterBytes) + qint64 { 4 } * 1024 * 1024;

QString shownName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// An input as the file keeps it: a text always (so "00123" and "1e3" stay
// as they were typed); an input given several times, a list of texts.
QJsonValue jsonOf(const std::vector<const std::string*>& texts)
{
    if (texts.size() == 1)
        return QString::fromStdString(*texts.front());
    QJsonArray list;
    for (const std::string* text : texts)
        list.append(QString::fromStdString(*text));
    return list;
}

// An input as a file gives it: a text, or a number or yes/no (written by
// earlier versions); nullopt for anything else.
std::optional<std::string> textOf(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool() ? "yes" : "no";
    if (v.isDouble())
        return exactText(v.toDouble());
    if (v.isString())
        return v.toString().toStdString();
    return std::nullopt;
}

} // namespace

const std::string* SavedCalculation::input(std::string_view option) const
{
    for (const auto& [name, value] : inputs)
        if (name == option)
            return &value;
    return nullptr;
}

QString writeCalculation(const QString& path, const SavedCalculation& c)
{
    const auto cannotSave = [&path](const QString& reason) {
        return QStringLiteral("The calculation was not saved in \"%1\": %2.")
            .arg(QDir::toNativeSeparators(path), reason);
    };
    // Never over one of the program's own files, nor into its folder.
    if (QString refused = checkOutputFile(path, QStringLiteral("calculation")); !refused.isEmpty())
        return refused;
    QJsonObject inputs;
    std::vector<const std::string*> texts;
    for (const auto& [name, value] : c.inputs) {
        const QString key = QString::fromStdString(name);
        if (inputs.contains(key))
            continue;
        texts.clear();
        for (const auto& [other, text] : c.inputs)
            if (other == name)
                texts.push_back(&text);
        inputs.insert(key, jsonOf(texts));
    }
    const QJsonObject root { { QStringLiteral("file"), kFileKind }, { QStringLiteral("version"), kFileVersion },
        { QStringLiteral("calculator"), QString::fromStdString(c.calculator) }, { QStringLiteral("inputs"), inputs } };
    QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (!c.registerJson.isEmpty()) {
        QJsonParseError error;
        const QJsonDocument reg = QJsonDocument::fromJson(c.registerJson, &error);
        if (error.error != QJsonParseError::NoError || !reg.isObject())
            return cannotSave(QStringLiteral("its register is not a JSON object"));
        // The register goes in as one line: a long register laid out line by
        // line would grow to twice its length.
        const qsizetype close = text.lastIndexOf('}');
        text.truncate(close);
        while (text.endsWith('\n'))
            text.chop(1);
        text += ",\n    \"register\": " + reg.toJson(QJsonDocument::Compact) + "\n}\n";
    }
    if (text.size() > kLargestFile)
        return cannotSave(QStringLiteral("it would be larger than %1 MiB, more than a calculation may be")
                              .arg(kLargestFile / (qint64 { 1024 } * 1024)));
    return writeOutputFile(
        path,
        [&text](QIODevice& file) {
            file.write(text);
            return QString();
        },
        QStringLiteral("calculation"));
}

std::variant<SavedCalculation, QString> readCalculation(const QString& path)
{
    const QString name = shownName(path);
    const QString notOne = QStringLiteral("%1 is not a calculation saved by Nettora 2015.").arg(name);
    if (path.isEmpty())
        return QStringLiteral("No calculation file was named.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 could not be opened: %2").arg(name, file.errorString());
    // Read a piece at a time, up to the limit: a device or pipe gives no
    // length, and one that never ends (/dev/zero) or is no JSON object at
    // all is told at once.
    QByteArray bytes;
    bool opened = false; // the object's "{" seen
    while (bytes.size() <= kLargestFile) {
        const QByteArray piece = file.read(qint64 { 64 } * 1024);
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (opened)
            continue;
        const QByteArray start = bytes.trimmed();
        if (!start.isEmpty() && !start.startsWith('{'))
            return notOne;
        opened = !start.isEmpty();
    }
    if (bytes.size() > kLargestFile)
        return notOne;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("%1 is damaged and cannot be read: %2.").arg(name, error.errorString());
    if (!doc.isObject())
        return notOne;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("file")).toString() != kFileKind)
        return notOne;
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != std::floor(version.toDouble()))
        return QStringLiteral("%1 is damaged and cannot be read: it gives no version.").arg(name);
    if (version.toDouble() > kFileVersion)
        return QStringLiteral("%1 was saved by a later version of Nettora 2015 and cannot be read by this one.")
            .arg(name);
    SavedCalculation c;
    c.calculator = root.value(QStringLiteral("calculator")).toString().toStdString();
    const QJsonValue inputs = root.value(QStringLiteral("inputs"));
    if (c.calculator.empty() || !inputs.isObject())
        return QStringLiteral("%1 is damaged and cannot be read: it names no calculator or no inputs.").arg(name);
    const QJsonObject object = inputs.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString damaged
            = QStringLiteral("%1 is damaged and cannot be read: its input %2 is neither a number nor text.")
                  .arg(name, it.key());
        const QJsonArray list = it.value().isArray() ? it.value().toArray() : QJsonArray { it.value() };
        for (const QJsonValue v : list) {
            std::optional<std::string> text = textOf(v);
            if (!text)
                return damaged;
            c.inputs.emplace_back(it.key().toStdString(), std::move(*text));
        }
    }
    const QJsonValue reg = root.value(QStringLiteral("register"));
    if (reg.isObject())
        c.registerJson = QJsonDocument(reg.toObject()).toJson(QJsonDocument::Compact);
    else if (!reg.isUndefined())
        return QStringLiteral("%1 is damaged and cannot be read: its register is not a list of vehicles.").arg(name);
    return c;
}

} // namespace nettora
