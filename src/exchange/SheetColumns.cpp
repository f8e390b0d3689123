/*
 * Maps the header cells of an item or client sheet to the catalogue's columns. items() and
 * clients() each build a fixed table of columns once, on first call; captions() gives the printed
 * captions in table order, and find() goes the other way, from a header read off a sheet to the
 * index of its column. Every comparison runs both sides through normal(), so spacing, trailing
 * colons and case do not matter.
 */
#include "SheetColumns.h"

namespace SheetColumns
{

namespace
{

// Reduces a caption to the form find() compares. For example, "  Price: " trims to "Price:", loses
// its colon and folds to "price", and "名称：" loses its full-width colon.
QString normal(QString text)
{
    text = text.trimmed();
    // This loops so that a run of colons, ASCII or full-width, all go; the text is trimmed again
    // afterwards because "Name :" leaves a trailing space.
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed().toCaseFolded();
}

} // namespace

// The table's order is what find() returns indexes into, so moving a column changes the index a
// header maps to.
const QVector<Column> &items()
{
    // The captions of the printed sheets; the item forms' Chinese captions and the item table's
    // English ones are understood too.
    static const QVector<Column> columns = {
        {kCategory,
         QStringLiteral("Cat.:"),
         {QStringLiteral("目录："), QStringLiteral("Categroy"), QStringLiteral("Category"),
          QStringLiteral("cat_name")},
         0},
        {QStringLiteral("item_code"),
         QStringLiteral("No.:"),
         {QStringLiteral("代码："), QStringLiteral("Code"), QStringLiteral("Ref no:")},
         18},
        {QStringLiteral("item_name"),
         QStringLiteral("Name:"),
         {QStringLiteral("名称："), QStringLiteral("Item Name")},
         22},
        {QStringLiteral("item_price"), QStringLiteral("Price:"), {QStringLiteral("单价：")}, 22},
        {QStringLiteral("item_UnitAmount"),
         QStringLiteral("Unit:"),
         {QStringLiteral("单位：")},
         22},
        {QStringLiteral("item_weight"), QStringLiteral("Weight:"), {QStringLiteral("质量：")}, 22},
        {QStringLiteral("item_spec"), QStringLiteral("Spec.:"), {QStringLiteral("规格：")}, 96},
        {QStringLiteral("item_color"), QStringLiteral("Color:"), {QStringLiteral("颜色：")}, 96},
        {QStringLiteral("item_outlook"), QStringLiteral("Face:"), {QStringLiteral("外观：")}, 96},
        {QStringLiteral("item_stuff"), QStringLiteral("Stuff:"), {QStringLiteral("材料：")}, 96},
        {QStringLiteral("item_annotate"),
         QStringLiteral("Note:"),
         {QStringLiteral("附注："), QStringLiteral("备注：")},
         96},
        {QStringLiteral("item_createdate"),
         QStringLiteral("Create Date:"),
         {QStringLiteral("建立日期：")},
         0},
        {QStringLiteral("item_lastmodifydate"),
         QStringLiteral("Modify Date:"),
         {QStringLiteral("修改日期：")},
         0},
    };
    return columns;
}

const QVector<Column> &clients()
{
    // The client table's captions where it shows the column, the client editor's otherwise.
    static const QVector<Column> columns = {
        {QStringLiteral("clt_id"), QStringLiteral("ID"), {QStringLiteral("序号：")}, 0},
        {QStringLiteral("clt_companyname"),
         QStringLiteral("Client Name"),
         {QStringLiteral("公司名：")},
         25},
        {QStringLiteral("clt_address"), QStringLiteral("Address"), {QStringLiteral("地址：")}, 300},
        {QStringLiteral("clt_postalcode"),
         QStringLiteral("Postal Code"),
         {QStringLiteral("邮政编码：")},
         20},
        {QStringLiteral("clt_linkman"),
         QStringLiteral("Contact Man"),
         {QStringLiteral("联系人：")},
         100},
        {QStringLiteral("clt_linkmantitle"),
         QStringLiteral("Title"),
         {QStringLiteral("标题：")},
         50},
        {QStringLiteral("clt_phone"),
         QStringLiteral("Phone"),
         {QStringLiteral("Link phone:")},
         100},
        {QStringLiteral("clt_fax"), QStringLiteral("Fax"), {QStringLiteral("传真")}, 100},
        {QStringLiteral("clt_email"), QStringLiteral("Email"), {QStringLiteral("电邮地址：")}, 120},
        {QStringLiteral("clt_remark"), QStringLiteral("Remark"), {QStringLiteral("备注：")}, 300},
        {QStringLiteral("clt_createdate"),
         QStringLiteral("Create Date"),
         {QStringLiteral("建立日期：")},
         0},
        {QStringLiteral("clt_modifydate"),
         QStringLiteral("Modify Date"),
         {QStringLiteral("修改日期")},
         0},
    };
    return columns;
}

// One caption per column, in table order, so index i here is index i in columns.
QStringList captions(const QVector<Column> &columns)
{
    QStringList list;
    for (const Column &c : columns)
        list << c.caption;
    return list;
}

int find(const QVector<Column> &columns, const QString &header)
{
    const QString wanted = normal(header);
    // A blank header, or one made of colons alone, matches nothing rather than any column whose
    // text also normalises to empty.
    if (wanted.isEmpty())
        return -1;
    // The first column whose name, caption or other spelling matches wins. For example,
    // "ITEM_CODE" matches item_code by its name and "Ref no:" matches it by its other spelling,
    // both at index 1.
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        if (normal(c.name) == wanted || normal(c.caption) == wanted)
            return i;
        for (const QString &other : c.alsoKnownAs)
            if (normal(other) == wanted)
                return i;
    }
    return -1;
}

} // namespace SheetColumns
