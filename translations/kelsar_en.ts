<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Catalogue</name>
    <message>
        <source>Print Title:  </source>
        <translation>Print Title:  </translation>
    </message>
    <message>
        <source><byte value="xd"/>
Print Content:  </source>
        <translation><byte value="xd"/>
Print Content:  </translation>
    </message>
    <message>
        <source><byte value="xd"/>
Contact Man:  </source>
        <translation><byte value="xd"/>
Contact Man:  </translation>
    </message>
    <message>
        <source><byte value="xd"/>
Contact Phone:  </source>
        <translation><byte value="xd"/>
Contact Phone:  </translation>
    </message>
</context>
<context>
    <name>CategoryEditor</name>
    <message>
        <source>Please enter new category name(10&lt;)</source>
        <translation>Please enter new category name(10&lt;)</translation>
    </message>
    <message>
        <source> * New category name is long!</source>
        <translation> * New category name is long!</translation>
    </message>
    <message>
        <source> * Category name existed,please try again other!</source>
        <translation> * Category name existed,please try again other!</translation>
    </message>
    <message>
        <source>Add category</source>
        <translation>Add category</translation>
    </message>
    <message>
        <source>Rename category</source>
        <translation>Rename category</translation>
    </message>
    <message>
        <source>System error!</source>
        <translation>System error!</translation>
    </message>
    <message>
        <source>The category could not be deleted: </source>
        <translation>The category could not be deleted: </translation>
    </message>
    <message>
        <source>You sure delete?</source>
        <translation>You sure delete?</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Deleting...</translation>
    </message>
</context>
<context>
    <name>CategoryStore</name>
    <message>
        <source>A category cannot be moved into itself or below itself.</source>
        <translation>A category cannot be moved into itself or below itself.</translation>
    </message>
</context>
<context>
    <name>CategoryTree</name>
    <message>
        <source>添加目录</source>
        <translation>Add Category</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>移动到这儿..</source>
        <translation>Move Here..</translation>
    </message>
    <message>
        <source>复制到这儿..</source>
        <translation>Copy Here..</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Moving the items...</source>
        <translation>Moving the items...</translation>
    </message>
    <message>
        <source>Copying the items...</source>
        <translation>Copying the items...</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>The change was not saved because other desks kept changing the same records at the same moment; nothing of it was stored, so you can simply try it again.</source>
        <translation>The change was not saved because other desks kept changing the same records at the same moment; nothing of it was stored, so you can simply try it again.</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>The picture folder %1 could not be created.</source>
        <translation>The picture folder %1 could not be created.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>unknown database error</source>
        <translation>unknown database error</translation>
    </message>
    <message>
        <source>The catalogue file %1 is busy: %2.</source>
        <translation>The catalogue file %1 is busy: %2.</translation>
    </message>
    <message>
        <source>The catalogue file %1 cannot be read now: a change to it was interrupted and %2.</source>
        <translation>The catalogue file %1 cannot be read now: a change to it was interrupted and %2.</translation>
    </message>
    <message>
        <source>could not be undone</source>
        <translation>could not be undone</translation>
    </message>
    <message>
        <source>The catalogue file %1 could not be opened: %2</source>
        <translation>The catalogue file %1 could not be opened: %2</translation>
    </message>
    <message>
        <source>There is no catalogue in %1.</source>
        <translation>There is no catalogue in %1.</translation>
    </message>
    <message>
        <source>is undone the next time KELSAR starts; then try again</source>
        <translation>is undone the next time KELSAR starts; then try again</translation>
    </message>
    <message>
        <source>The catalogue can be browsed but not changed: %1. Nothing you change will be saved.</source>
        <translation>The catalogue can be browsed but not changed: %1. Nothing you change will be saved.</translation>
    </message>
    <message>
        <source>its folder %1 is read-only</source>
        <translation>its folder %1 is read-only</translation>
    </message>
    <message>
        <source>the new file could not be put in place</source>
        <translation>the new file could not be put in place</translation>
    </message>
    <message>
        <source>The catalogue file %1 could not be created: %2</source>
        <translation>The catalogue file %1 could not be created: %2</translation>
    </message>
    <message>
        <source>The catalogue file %1 is empty and could not be given its tables: %2</source>
        <translation>The catalogue file %1 is empty and could not be given its tables: %2</translation>
    </message>
    <message>
        <source>could not be undone (%1)</source>
        <translation>could not be undone (%1)</translation>
    </message>
    <message>
        <source>The catalogue file %1 cannot be used: %2</source>
        <translation>The catalogue file %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>it cannot be read (%1).</source>
        <translation>it cannot be read (%1).</translation>
    </message>
    <message>
        <source>it is a database of the older Access format, which this version cannot read.</source>
        <translation>it is a database of the older Access format, which this version cannot read.</translation>
    </message>
    <message>
        <source>it is not a KELSAR catalogue database.</source>
        <translation>it is not a KELSAR catalogue database.</translation>
    </message>
    <message>
        <source>it could not be read as a database (%1).</source>
        <translation>it could not be read as a database (%1).</translation>
    </message>
    <message>
        <source>it lacks %1 %2.</source>
        <translation>it lacks %1 %2.</translation>
    </message>
    <message>
        <source>the table</source>
        <translation>the table</translation>
    </message>
    <message>
        <source>the tables</source>
        <translation>the tables</translation>
    </message>
    <message>
        <source>the column</source>
        <translation>the column</translation>
    </message>
    <message>
        <source>the columns</source>
        <translation>the columns</translation>
    </message>
    <message>
        <source>The team catalogue %1 cannot be used: %2</source>
        <translation>The team catalogue %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>the database holds other tables and no KELSAR catalogue.</source>
        <translation>the database holds other tables and no KELSAR catalogue.</translation>
    </message>
    <message>
        <source>its version table cannot be read (%1).</source>
        <translation>its version table cannot be read (%1).</translation>
    </message>
    <message>
        <source>it was made by a newer version of KELSAR.</source>
        <translation>it was made by a newer version of KELSAR.</translation>
    </message>
    <message>
        <source>this installation has no PostgreSQL driver for Qt (Debian: libqt6sql6-psql).</source>
        <translation>this installation has no PostgreSQL driver for Qt (Debian: libqt6sql6-psql).</translation>
    </message>
    <message>
        <source>The team catalogue %1 could not be opened: %2</source>
        <translation>The team catalogue %1 could not be opened: %2</translation>
    </message>
    <message>
        <source>There is no catalogue in the database %1.</source>
        <translation>There is no catalogue in the database %1.</translation>
    </message>
    <message>
        <source>The team catalogue %1 is empty and could not be given its tables: %2</source>
        <translation>The team catalogue %1 is empty and could not be given its tables: %2</translation>
    </message>
    <message>
        <source>This installation has no PostgreSQL driver for Qt (Debian: libqt6sql6-psql).</source>
        <translation>This installation has no PostgreSQL driver for Qt (Debian: libqt6sql6-psql).</translation>
    </message>
    <message>
        <source>The team catalogue %1 could not be reached: %2</source>
        <translation>The team catalogue %1 could not be reached: %2</translation>
    </message>
    <message>
        <source>there is no catalogue in it.</source>
        <translation>there is no catalogue in it.</translation>
    </message>
    <message>
        <source>The team catalogue %1 could not be opened again: %2</source>
        <translation>The team catalogue %1 could not be opened again: %2</translation>
    </message>
</context>
<context>
    <name>DbMessage</name>
    <message>
        <source>the catalogue is busy: </source>
        <translation>the catalogue is busy: </translation>
    </message>
    <message>
        <source>the catalogue file or its folder is read-only</source>
        <translation>the catalogue file or its folder is read-only</translation>
    </message>
    <message>
        <source>the disk could not read or write the catalogue file</source>
        <translation>the disk could not read or write the catalogue file</translation>
    </message>
    <message>
        <source>the catalogue file is damaged</source>
        <translation>the catalogue file is damaged</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>the catalogue file could not be opened</source>
        <translation>the catalogue file could not be opened</translation>
    </message>
    <message>
        <source>The catalogue is busy: </source>
        <translation>The catalogue is busy: </translation>
    </message>
    <message>
        <source>The catalogue could not be read.</source>
        <translation>The catalogue could not be read.</translation>
    </message>
    <message>
        <source>The catalogue could not be read: </source>
        <translation>The catalogue could not be read: </translation>
    </message>
    <message>
        <source>The change was not saved because the catalogue is busy: </source>
        <translation>The change was not saved because the catalogue is busy: </translation>
    </message>
    <message>
        <source>The change could not be stored in the catalogue, so it was not saved.</source>
        <translation>The change could not be stored in the catalogue, so it was not saved.</translation>
    </message>
    <message>
        <source>The change was not saved: </source>
        <translation>The change was not saved: </translation>
    </message>
    <message>
        <source>the database refused it</source>
        <translation>the database refused it</translation>
    </message>
    <message>
        <source>another change is being saved; try again</source>
        <translation>another change is being saved; try again</translation>
    </message>
    <message>
        <source>your login to the team catalogue may only read it</source>
        <translation>your login to the team catalogue may only read it</translation>
    </message>
    <message>
        <source>another record of that name is already there</source>
        <translation>another record of that name is already there</translation>
    </message>
    <message>
        <source>the server&apos;s disk is full</source>
        <translation>the server&apos;s disk is full</translation>
    </message>
    <message>
        <source>the server has no room for another connection</source>
        <translation>the server has no room for another connection</translation>
    </message>
    <message>
        <source>the server reports damage in the catalogue</source>
        <translation>the server reports damage in the catalogue</translation>
    </message>
    <message>
        <source>the connection to the team catalogue was lost</source>
        <translation>the connection to the team catalogue was lost</translation>
    </message>
    <message>
        <source>The change was not saved: the connection to the team catalogue was lost. Save it again when the connection is back.</source>
        <translation>The change was not saved: the connection to the team catalogue was lost. Save it again when the connection is back.</translation>
    </message>
</context>
<context>
    <name>ExchangeCommands</name>
    <message>
        <source>Excel (*.xlsx);;CSV (*.csv)</source>
        <translation>Excel (*.xlsx);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export cancelled; nothing was written.</source>
        <translation>Export cancelled; nothing was written.</translation>
    </message>
    <message>
        <source>%1 rows written to %2.</source>
        <translation>%1 rows written to %2.</translation>
    </message>
    <message>
        <source>Import cancelled; nothing was imported.</source>
        <translation>Import cancelled; nothing was imported.</translation>
    </message>
    <message>
        <source>Please give the file name the ending .xlsx or .csv.</source>
        <translation>Please give the file name the ending .xlsx or .csv.</translation>
    </message>
    <message>
        <source>The list is empty: choose a category, a template, a search or Show All first.</source>
        <translation>The list is empty: choose a category, a template, a search or Show All first.</translation>
    </message>
    <message>
        <source>导出物品</source>
        <translation>Export Items</translation>
    </message>
    <message>
        <source>Writing %1 of %2 items</source>
        <translation>Writing %1 of %2 items</translation>
    </message>
    <message>
        <source>导出客户</source>
        <translation>Export Clients</translation>
    </message>
    <message>
        <source>Writing %1 of %2 clients</source>
        <translation>Writing %1 of %2 clients</translation>
    </message>
    <message>
        <source>导入物品</source>
        <translation>Import Items</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Importing %1 of %2 rows</source>
        <translation>Importing %1 of %2 rows</translation>
    </message>
    <message>
        <source>备份目录</source>
        <translation>Back Up Catalogue</translation>
    </message>
    <message>
        <source>Backup (*.zip)</source>
        <translation>Backup (*.zip)</translation>
    </message>
    <message>
        <source>Packing file %1 of %2</source>
        <translation>Packing file %1 of %2</translation>
    </message>
    <message>
        <source>Backup cancelled; nothing was written.</source>
        <translation>Backup cancelled; nothing was written.</translation>
    </message>
    <message>
        <source>Backup written to %1: %2 items, %3 files.</source>
        <translation>Backup written to %1: %2 items, %3 files.</translation>
    </message>
    <message>
        <source>恢复目录</source>
        <translation>Restore Catalogue</translation>
    </message>
    <message>
        <source>Checking file %1 of %2</source>
        <translation>Checking file %1 of %2</translation>
    </message>
    <message>
        <source>The backup holds %1 items and %2 clients. Restore it into a new folder (Yes), or in place of the catalogue in use (No)? The catalogue in use is then first saved as a backup beside it.</source>
        <translation>The backup holds %1 items and %2 clients. Restore it into a new folder (Yes), or in place of the catalogue in use (No)? The catalogue in use is then first saved as a backup beside it.</translation>
    </message>
    <message>
        <source>Please select a new or empty folder for the restored catalogue:</source>
        <translation>Please select a new or empty folder for the restored catalogue:</translation>
    </message>
    <message>
        <source>Restoring file %1 of %2</source>
        <translation>Restoring file %1 of %2</translation>
    </message>
    <message>
        <source>The backup is restored into %1.

Open it in a new window? Your current catalogue stays as it is.</source>
        <translation>Restoring file %1 of %2</translation>
    </message>
    <message>
        <source>A new window could not be opened; start the program with --data-dir %1 to open it.</source>
        <translation>A new window could not be opened; start the program with --data-dir %1 to open it.</translation>
    </message>
    <message>
        <source>Restored into %1.</source>
        <translation>Restored into %1.</translation>
    </message>
    <message>
        <source>Saving the catalogue in use: file %1 of %2</source>
        <translation>Saving the catalogue in use: file %1 of %2</translation>
    </message>
    <message>
        <source>The catalogue in use could not be saved first, so it stays as it is: %1</source>
        <translation>The catalogue in use could not be saved first, so it stays as it is: %1</translation>
    </message>
    <message>
        <source>The restored catalogue could not take the place of the one in use, which stays as it is%1</source>
        <translation>The restored catalogue could not take the place of the one in use, which stays as it is%1</translation>
    </message>
    <message>
        <source>The backup replaced the catalogue; the earlier one is saved in %1.</source>
        <translation>The backup replaced the catalogue; the earlier one is saved in %1.</translation>
    </message>
    <message>
        <source>A backup cannot take the place of a team catalogue: restore it into a new folder, open that folder and copy it with 复制到团队目录.. into an empty team catalogue.</source>
        <translation>A backup cannot take the place of a team catalogue: restore it into a new folder, open that folder and copy it with Copy to team catalogue.. into an empty team catalogue.</translation>
    </message>
</context>
<context>
    <name>IconList</name>
    <message>
        <source>Reading the list...</source>
        <translation>Reading the list...</translation>
    </message>
</context>
<context>
    <name>ImportSummary</name>
    <message>
        <source>%1 unreadable, so the item has none (%2)</source>
        <translation>%1 unreadable, so the item has none (%2)</translation>
    </message>
    <message>
        <source>%1 without pictures (%2)</source>
        <translation>%1 without pictures (%2)</translation>
    </message>
    <message>
        <source>; left out: </source>
        <translation>; left out: </translation>
    </message>
    <message>
        <source>The catalogue %1 was imported into %2.</source>
        <translation>The catalogue %1 was imported into %2.</translation>
    </message>
    <message>
        <source>Items placed on templates: %1</source>
        <translation>Items placed on templates: %1</translation>
    </message>
    <message>
        <source>Pictures: </source>
        <translation>Pictures: </translation>
    </message>
</context>
<context>
    <name>ItemFields</name>
    <message>
        <source>目录：</source>
        <translation>Category:</translation>
    </message>
    <message>
        <source>代码：</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Ref no:</source>
        <translation>Ref no:</translation>
    </message>
    <message>
        <source>质量：</source>
        <translation>Weight:</translation>
    </message>
    <message>
        <source>单价：</source>
        <translation>Price:</translation>
    </message>
    <message>
        <source>单位：</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>(必填)</source>
        <translation>(required)</translation>
    </message>
    <message>
        <source>规格：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>外观：</source>
        <translation>Look:</translation>
    </message>
    <message>
        <source>材料：</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>附注：</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remarks:</translation>
    </message>
    <message>
        <source>建立日期：</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>修改日期：</source>
        <translation>Modified:</translation>
    </message>
</context>
<context>
    <name>ItemImportDialog</name>
    <message>
        <source>导入物品</source>
        <translation>Import Items</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Encoding:</translation>
    </message>
    <message>
        <source>A code already in the catalogue:</source>
        <translation>A code already in the catalogue:</translation>
    </message>
    <message>
        <source>update that item</source>
        <translation>update that item</translation>
    </message>
    <message>
        <source>leave the row out</source>
        <translation>leave the row out</translation>
    </message>
    <message>
        <source>Pictures named by code:</source>
        <translation>Pictures named by code:</translation>
    </message>
    <message>
        <source>no folder: the items keep their pictures</source>
        <translation>no folder: the items keep their pictures</translation>
    </message>
    <message>
        <source>图片文件夹..</source>
        <translation>Picture Folder..</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Please select the folder of pictures named by product code:</source>
        <translation>Please select the folder of pictures named by product code:</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Import as</source>
        <translation>Import as</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>new item</source>
        <translation>new item</translation>
    </message>
    <message>
        <source>update</source>
        <translation>update</translation>
    </message>
    <message>
        <source>left out</source>
        <translation>left out</translation>
    </message>
    <message>
        <source>%1 new items, %2 updates, %3 left out; %4 pictures; %5 new categories; %6 problems. Encoding %7%8.</source>
        <translation>%1 new items, %2 updates, %3 left out; %4 pictures; %5 new categories; %6 problems. Encoding %7%8.</translation>
    </message>
    <message>
        <source> with its mark</source>
        <translation> with its mark</translation>
    </message>
    <message>
        <source>Line %1: %2.</source>
        <translation>Line %1: %2.</translation>
    </message>
    <message>
        <source>Columns not known, ignored: %1.</source>
        <translation>Columns not known, ignored: %1.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>New categories: %1.</source>
        <translation>New categories: %1.</translation>
    </message>
</context>
<context>
    <name>ItemList</name>
    <message>
        <source>剪接</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>拷贝</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Root category!</source>
        <translation>Root category!</translation>
    </message>
    <message>
        <source>Record not found!</source>
        <translation>Record not found!</translation>
    </message>
    <message>
        <source>Current record count:</source>
        <translation>Current record count:</translation>
    </message>
    <message>
        <source>The list could not be filled. </source>
        <translation>The list could not be filled. </translation>
    </message>
    <message>
        <source>导出..</source>
        <translation>Export..</translation>
    </message>
</context>
<context>
    <name>ItemSave</name>
    <message>
        <source>Please enter item name!</source>
        <translation>Please enter item name!</translation>
    </message>
</context>
<context>
    <name>ItemStore</name>
    <message>
        <source>The category id &quot;%1&quot; is not a number.</source>
        <translation>The category id &quot;%1&quot; is not a number.</translation>
    </message>
</context>
<context>
    <name>ItemTransfer</name>
    <message>
        <source>The item %1 could not be copied: %2</source>
        <translation>The item %1 could not be copied: %2</translation>
    </message>
</context>
<context>
    <name>LegacyCatalogue</name>
    <message>
        <source>a row of %1 has no id</source>
        <translation>a row of %1 has no id</translation>
    </message>
    <message>
        <source>an id of %1 is stored twice</source>
        <translation>an id of %1 is stored twice</translation>
    </message>
    <message>
        <source>it has no root category</source>
        <translation>it has no root category</translation>
    </message>
    <message>
        <source>the folder already holds a catalogue</source>
        <translation>the folder already holds a catalogue</translation>
    </message>
</context>
<context>
    <name>LegacyImport</name>
    <message>
        <source>%1 does not hold what was read</source>
        <translation>%1 does not hold what was read</translation>
    </message>
    <message>
        <source>the reading program could not be started</source>
        <translation>the reading program could not be started</translation>
    </message>
    <message>
        <source>the reader stopped answering</source>
        <translation>the reader stopped answering</translation>
    </message>
    <message>
        <source>the reader crashed</source>
        <translation>the reader crashed</translation>
    </message>
    <message>
        <source>the reader ended with status %1</source>
        <translation>the reader ended with status %1</translation>
    </message>
    <message>
        <source>%1 is not a catalogue file of the earlier version; nothing was imported.</source>
        <translation>%1 is not a catalogue file of the earlier version; nothing was imported.</translation>
    </message>
    <message>
        <source>%1 is a database, but not a catalogue of the earlier version (%2); nothing was imported.</source>
        <translation>%1 is a database, but not a catalogue of the earlier version (%2); nothing was imported.</translation>
    </message>
    <message>
        <source>The imported catalogue could not be written beside %1 (%2); nothing was imported.</source>
        <translation>The imported catalogue could not be written beside %1 (%2); nothing was imported.</translation>
    </message>
    <message>
        <source>%1 is damaged or incomplete and cannot be read; nothing was imported.</source>
        <translation>%1 is damaged or incomplete and cannot be read; nothing was imported.</translation>
    </message>
    <message>
        <source>the picture folders could not be made</source>
        <translation>the picture folders could not be made</translation>
    </message>
    <message>
        <source>the pictures of item %1 could not be written</source>
        <translation>the pictures of item %1 could not be written</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <source>%1 already holds a catalogue; import into a new or empty folder.</source>
        <translation>%1 already holds a catalogue; import into a new or empty folder.</translation>
    </message>
    <message>
        <source>There is no folder %1.</source>
        <translation>There is no folder %1.</translation>
    </message>
    <message>
        <source>There is no DB.MDB in %1.</source>
        <translation>There is no DB.MDB in %1.</translation>
    </message>
    <message>
        <source>%1 is the catalogue in use; import into a new or empty folder.</source>
        <translation>%1 is the catalogue in use; import into a new or empty folder.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
    <message>
        <source>Another import into %1 is running.</source>
        <translation>Another import into %1 is running.</translation>
    </message>
    <message>
        <source>Nothing could be written beside %1; nothing was imported.</source>
        <translation>Nothing could be written beside %1; nothing was imported.</translation>
    </message>
    <message>
        <source>The import was cancelled; nothing was imported.</source>
        <translation>The import was cancelled; nothing was imported.</translation>
    </message>
    <message>
        <source>The imported catalogue could not be put in place in %1; nothing was imported.</source>
        <translation>The imported catalogue could not be put in place in %1; nothing was imported.</translation>
    </message>
    <message>
        <source>it has no table %1</source>
        <translation>it has no table %1</translation>
    </message>
</context>
<context>
    <name>LegacyImportCommand</name>
    <message>
        <source>Please select the folder of the earlier version&apos;s catalogue (the folder that holds DB.MDB):</source>
        <translation>Please select the folder of the earlier version&apos;s catalogue (the folder that holds DB.MDB):</translation>
    </message>
    <message>
        <source>There is no DB.MDB in %1.</source>
        <translation>There is no DB.MDB in %1.</translation>
    </message>
    <message>
        <source>Please select a new or empty folder for the imported catalogue:</source>
        <translation>Please select a new or empty folder for the imported catalogue:</translation>
    </message>
    <message>
        <source>导入旧版目录</source>
        <translation>Import Earlier Catalogue</translation>
    </message>
    <message>
        <source>Copying pictures: %1 of %2 items</source>
        <translation>Copying pictures: %1 of %2 items</translation>
    </message>
    <message>
        <source>Opening %1 ...</source>
        <translation>Opening %1 ...</translation>
    </message>
    <message>
        <source>Reading %1: %2 of %3 rows</source>
        <translation>Reading %1: %2 of %3 rows</translation>
    </message>
    <message>
        <source>

Open the imported catalogue in a new window? Your current catalogue stays as it is.</source>
        <translation>

Open the imported catalogue in a new window? Your current catalogue stays as it is.</translation>
    </message>
    <message>
        <source>A new window could not be opened; start the program with --data-dir %1 to open the imported catalogue.</source>
        <translation>A new window could not be opened; start the program with --data-dir %1 to open the imported catalogue.</translation>
    </message>
</context>
<context>
    <name>LegacyReader</name>
    <message>
        <source>its definition cannot be read</source>
        <translation>its definition cannot be read</translation>
    </message>
    <message>
        <source>its page map is damaged</source>
        <translation>its page map is damaged</translation>
    </message>
    <message>
        <source>its columns cannot be read</source>
        <translation>its columns cannot be read</translation>
    </message>
    <message>
        <source>it gives more rows than it holds</source>
        <translation>it gives more rows than it holds</translation>
    </message>
    <message>
        <source>a row cannot be read</source>
        <translation>a row cannot be read</translation>
    </message>
    <message>
        <source>%1 of its %2 rows can be read</source>
        <translation>%1 of its %2 rows can be read</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>libmdb does not take it for a Jet file</source>
        <translation>libmdb does not take it for a Jet file</translation>
    </message>
    <message>
        <source>Jet version %1, not Jet 4</source>
        <translation>Jet version %1, not Jet 4</translation>
    </message>
    <message>
        <source>its size is not a whole number of pages</source>
        <translation>its size is not a whole number of pages</translation>
    </message>
    <message>
        <source>its object list lacks %1</source>
        <translation>its object list lacks %1</translation>
    </message>
    <message>
        <source>not open</source>
        <translation>not open</translation>
    </message>
    <message>
        <source>it has no table %1</source>
        <translation>it has no table %1</translation>
    </message>
    <message>
        <source>its table %1 has no column %2</source>
        <translation>its table %1 has no column %2</translation>
    </message>
</context>
<context>
    <name>ListClipboard</name>
    <message>
        <source>The clipboard could not be written: </source>
        <translation>The clipboard could not be written: </translation>
    </message>
    <message>
        <source>Choose the category to paste into.</source>
        <translation>Choose the category to paste into.</translation>
    </message>
    <message>
        <source>The paste failed: </source>
        <translation>The paste failed: </translation>
    </message>
    <message>
        <source>Items cut or copied from a template&apos;s list can be pasted only into a template.</source>
        <translation>Items cut or copied from a template&apos;s list can be pasted only into a template.</translation>
    </message>
    <message>
        <source>源路径与目标路径相同或目标路径已有此文件，不能复制！</source>
        <translation>The source and the target are the same, or the target already holds this file: it cannot be copied!</translation>
    </message>
    <message>
        <source>You sure delete?</source>
        <translation>You sure delete?</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>The delete stopped: </source>
        <translation>The delete stopped: </translation>
    </message>
    <message>
        <source>Pasting...</source>
        <translation>Pasting...</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Deleting...</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>The data folder %1 could not be created.</source>
        <translation>The data folder %1 could not be created.</translation>
    </message>
    <message>
        <source>Preparing the catalogue for searching...</source>
        <translation>Preparing the catalogue for searching...</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>帮助</source>
        <comment>the first menu: print preview and exit</comment>
        <translation>File</translation>
    </message>
    <message>
        <source>打印预览..</source>
        <translation>Print Preview..</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>剪接</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>拷贝</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>显示所有</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>模版排序</source>
        <translation>Sort Templates</translation>
    </message>
    <message>
        <source>按模版..</source>
        <translation>By Style..</translation>
    </message>
    <message>
        <source>按公司..</source>
        <translation>By Company..</translation>
    </message>
    <message>
        <source>资料</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>物品资料</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>显示表</source>
        <translation>As a Table</translation>
    </message>
    <message>
        <source>显示详细</source>
        <translation>In Detail</translation>
    </message>
    <message>
        <source>客户资料</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>添加模版</source>
        <translation>Add Template</translation>
    </message>
    <message>
        <source>导入旧版目录..</source>
        <translation>Import Earlier Catalogue..</translation>
    </message>
    <message>
        <source>生成打印图片..</source>
        <translation>Make Print Pictures..</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>帮助主题</source>
        <translation>Help Topics</translation>
    </message>
    <message>
        <source>关于..</source>
        <translation>About..</translation>
    </message>
    <message>
        <source>Client Edit</source>
        <translation>Client Edit</translation>
    </message>
    <message>
        <source>Item Edit</source>
        <translation>Item Edit</translation>
    </message>
    <message>
        <source>显示按表</source>
        <translation>As a Table</translation>
    </message>
    <message>
        <source>显示按详细</source>
        <translation>In Detail</translation>
    </message>
    <message>
        <source>Add Template</source>
        <translation>Add Template</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>导出物品..</source>
        <translation>Export Items..</translation>
    </message>
    <message>
        <source>导出客户..</source>
        <translation>Export Clients..</translation>
    </message>
    <message>
        <source>导入物品..</source>
        <translation>Import Items..</translation>
    </message>
    <message>
        <source>备份目录..</source>
        <translation>Back Up Catalogue..</translation>
    </message>
    <message>
        <source>恢复目录..</source>
        <translation>Restore Catalogue..</translation>
    </message>
    <message>
        <source>团队目录..</source>
        <translation>Team Catalogue..</translation>
    </message>
    <message>
        <source>复制到团队目录..</source>
        <translation>Copy to team catalogue..</translation>
    </message>
    <message>
        <source>从团队目录复制..</source>
        <translation>Copy from team catalogue..</translation>
    </message>
</context>
<context>
    <name>PictureArea</name>
    <message>
        <source>请选择图片..</source>
        <translation>Picture..</translation>
    </message>
    <message>
        <source>Please select picture:</source>
        <translation>Please select picture:</translation>
    </message>
    <message>
        <source>Picture File(*.BMP *.JPG *.GIF)</source>
        <translation>Picture File(*.BMP *.JPG *.GIF)</translation>
    </message>
    <message>
        <source>Open file error!</source>
        <translation>Open file error!</translation>
    </message>
</context>
<context>
    <name>PictureStore</name>
    <message>
        <source>The picture file %1 could not be written (%2), so the item keeps its earlier pictures.</source>
        <translation>The picture file %1 could not be written (%2), so the item keeps its earlier pictures.</translation>
    </message>
    <message>
        <source>The picture file %1 could not be put in place; it will be the next time KELSAR starts.</source>
        <translation>The picture file %1 could not be put in place; it will be the next time KELSAR starts.</translation>
    </message>
    <message>
        <source>The picture file %1 could not be deleted.</source>
        <translation>The picture file %1 could not be deleted.</translation>
    </message>
    <message>
        <source>The picture file %1 could not be deleted: %2</source>
        <translation>The picture file %1 could not be deleted: %2</translation>
    </message>
    <message>
        <source>The picture folder %1 could not be created.</source>
        <translation>The picture folder %1 could not be created.</translation>
    </message>
    <message>
        <source>The picture file %1 could not be read: %2</source>
        <translation>The picture file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>The picture file %1 could not be written: %2</source>
        <translation>The picture file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>The pictures of item %1 could not be written: a thumbnail could not be encoded, so the item keeps its earlier pictures.</source>
        <translation>The pictures of item %1 could not be written: a thumbnail could not be encoded, so the item keeps its earlier pictures.</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>it was cancelled</source>
        <translation>it was cancelled</translation>
    </message>
    <message>
        <source>the printer failed</source>
        <translation>the printer failed</translation>
    </message>
    <message>
        <source>Printing stopped: %1.
%2 of %3 pages were sent.</source>
        <translation>Printing stopped: %1.
%2 of %3 pages were sent.</translation>
    </message>
    <message>
        <source>the printer</source>
        <translation>the printer</translation>
    </message>
    <message>
        <source>the printer &quot;%1&quot;</source>
        <translation>the printer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 could not be opened for page %2</source>
        <translation>%1 could not be opened for page %2</translation>
    </message>
    <message>
        <source>page %1 could not be sent to %2</source>
        <translation>page %1 could not be sent to %2</translation>
    </message>
    <message>
        <source>%1 refused page %2: %3</source>
        <translation>%1 refused page %2: %3</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>no reason given</translation>
    </message>
</context>
<context>
    <name>PrintPictures</name>
    <message>
        <source>Print pictures made for %1 of %2 items; %3 without a photo in the folder.</source>
        <translation>Print pictures made for %1 of %2 items; %3 without a photo in the folder.</translation>
    </message>
    <message>
        <source> %1 photos could not be read: %2.</source>
        <translation> %1 photos could not be read: %2.</translation>
    </message>
    <message>
        <source> Cancelled: the items after these were left as they were.</source>
        <translation> Cancelled: the items after these were left as they were.</translation>
    </message>
    <message>
        <source> Stopped: </source>
        <translation> Stopped: </translation>
    </message>
    <message>
        <source>The folder %1 could not be read.</source>
        <translation>The folder %1 could not be read.</translation>
    </message>
    <message>
        <source>The items could not be read: %1</source>
        <translation>The items could not be read: %1</translation>
    </message>
</context>
<context>
    <name>PrintPicturesCommand</name>
    <message>
        <source>Please select the folder of the photos (each named after its item&apos;s code, such as A100.jpg):</source>
        <translation>Please select the folder of the photos (each named after its item&apos;s code, such as A100.jpg):</translation>
    </message>
    <message>
        <source>Making print pictures ...</source>
        <translation>Making print pictures ...</translation>
    </message>
    <message>
        <source>生成打印图片</source>
        <translation>Make Print Pictures</translation>
    </message>
</context>
<context>
    <name>PrintResult</name>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>The file %1 was not written: the export was cancelled.</source>
        <translation>The file %1 was not written: the export was cancelled.</translation>
    </message>
    <message>
        <source>The file %1 could not be written: the pages could not be drawn.</source>
        <translation>The file %1 could not be written: the pages could not be drawn.</translation>
    </message>
    <message>
        <source>Template %1 has no items to print.</source>
        <translation>Template %1 has no items to print.</translation>
    </message>
    <message>
        <source>Template %1 has no known print style (its style is %2).</source>
        <translation>Template %1 has no known print style (its style is %2).</translation>
    </message>
    <message>
        <source>The file %1 was not written: the items to print could not be read: %2</source>
        <translation>The file %1 was not written: the items to print could not be read: %2</translation>
    </message>
</context>
<context>
    <name>PrintRun</name>
    <message>
        <source>The categories could not be read: %1</source>
        <translation>The categories could not be read: %1</translation>
    </message>
    <message>
        <source>Template %1 could not be read: %2</source>
        <translation>Template %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Template %1 does not exist.</source>
        <translation>Template %1 does not exist.</translation>
    </message>
    <message>
        <source>The items of template %1 could not be read: %2</source>
        <translation>The items of template %1 could not be read: %2</translation>
    </message>
    <message>
        <source>The items to print could not be read: %1</source>
        <translation>The items to print could not be read: %1</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Cancelled: nothing was changed.</source>
        <translation>Cancelled: nothing was changed.</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>Warning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>

Load the record as it is stored now? Your typed values are then replaced; choose No to keep them on screen, for example to copy them.</source>
        <translation>

Load the record as it is stored now? Your typed values are then replaced; choose No to keep them on screen, for example to copy them.</translation>
    </message>
</context>
<context>
    <name>RecordDialog</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存 &amp;&amp; 退出</source>
        <translation>Save &amp;&amp; Exit</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>RowWriter</name>
    <message>
        <source>The %1 %2 was changed in another window or at another desk since you opened it, so your changes were not saved.</source>
        <translation>The %1 %2 was changed in another window or at another desk since you opened it, so your changes were not saved.</translation>
    </message>
    <message>
        <source>The %1 %2 no longer exists in the catalogue; nothing was saved.</source>
        <translation>The %1 %2 no longer exists in the catalogue; nothing was saved.</translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Please enter keyword!</source>
        <translation>Please enter keyword!</translation>
    </message>
</context>
<context>
    <name>SearchFrame</name>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>ServerAddress</name>
    <message>
        <source>&quot;%1&quot; is not the address of a team catalogue: write it as %2.</source>
        <translation>&quot;%1&quot; is not the address of a team catalogue: write it as %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a port number.</source>
        <translation>&quot;%1&quot; is not a port number.</translation>
    </message>
    <message>
        <source>The parameter &quot;%1&quot; of the catalogue address cannot be used.</source>
        <translation>The parameter &quot;%1&quot; of the catalogue address cannot be used.</translation>
    </message>
    <message>
        <source>The catalogue address &quot;%1&quot; names no database: write it as %2.</source>
        <translation>The catalogue address &quot;%1&quot; names no database: write it as %2.</translation>
    </message>
</context>
<context>
    <name>TableWindow</name>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>显示所有</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>帮助主题</source>
        <translation>Help Topics</translation>
    </message>
    <message>
        <source>Nothing loaded: the records could not be read.</source>
        <translation>Nothing loaded: the records could not be read.</translation>
    </message>
    <message>
        <source>Database not record!</source>
        <translation>Database not record!</translation>
    </message>
    <message>
        <source>Record count:</source>
        <translation>Record count:</translation>
    </message>
    <message>
        <source>Please enter keyword!</source>
        <translation>Please enter keyword!</translation>
    </message>
    <message>
        <source>There is no record in the current row to %1.</source>
        <translation>There is no record in the current row to %1.</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>You sure delete?</source>
        <translation>You sure delete?</translation>
    </message>
    <message>
        <source>Sure!</source>
        <translation>Sure!</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>Not every record could be read.</source>
        <translation>Not every record could be read.</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>The category no longer exists: it was deleted in another window or program. Nothing was changed.</source>
        <translation>The category no longer exists: it was deleted in another window or program. Nothing was changed.</translation>
    </message>
    <message>
        <source>The template no longer exists: it was deleted in another window or program. Nothing was changed.</source>
        <translation>The template no longer exists: it was deleted in another window or program. Nothing was changed.</translation>
    </message>
    <message>
        <source>The client no longer exists: it was deleted in another window or program. Nothing was changed.</source>
        <translation>The client no longer exists: it was deleted in another window or program. Nothing was changed.</translation>
    </message>
</context>
<context>
    <name>TeamCopy</name>
    <message>
        <source>it already holds a catalogue (%1 items, %2 categories, %3 clients, %4 templates)</source>
        <translation>it already holds a catalogue (%1 items, %2 categories, %3 clients, %4 templates)</translation>
    </message>
    <message>
        <source>The team catalogue %1 cannot be used: %2</source>
        <translation>The team catalogue %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>this installation has no PostgreSQL driver for Qt.</source>
        <translation>this installation has no PostgreSQL driver for Qt.</translation>
    </message>
    <message>
        <source>Copied %1 categories, %2 items, %3 clients and %4 templates (%5 items placed) with %6 picture sets into %7.</source>
        <translation>Copied %1 categories, %2 items, %3 clients and %4 templates (%5 items placed) with %6 picture sets into %7.</translation>
    </message>
    <message>
        <source>Only a catalogue file can be copied into a team catalogue.</source>
        <translation>Only a catalogue file can be copied into a team catalogue.</translation>
    </message>
    <message>
        <source>Nothing was copied into the team catalogue %1: %2; a catalogue is only copied into an empty one.</source>
        <translation>Nothing was copied into the team catalogue %1: %2; a catalogue is only copied into an empty one.</translation>
    </message>
    <message>
        <source>Nothing was copied into the team catalogue %1: %2</source>
        <translation>Nothing was copied into the team catalogue %1: %2</translation>
    </message>
    <message>
        <source>The team catalogue %1 was not copied into %2: %3</source>
        <translation>The team catalogue %1 was not copied into %2: %3</translation>
    </message>
</context>
<context>
    <name>TeamCopyCommands</name>
    <message>
        <source>Copying %1 of %2 rows</source>
        <translation>Copying %1 of %2 rows</translation>
    </message>
    <message>
        <source>The team catalogue&apos;s address (postgresql://USER@HOST[:PORT]/DATABASE):</source>
        <translation>The team catalogue&apos;s address (postgresql://USER@HOST[:PORT]/DATABASE):</translation>
    </message>
    <message>
        <source>复制到团队目录</source>
        <translation>Copy to team catalogue</translation>
    </message>
    <message>
        <source>The catalogue in use is a team catalogue already: open a catalogue file to copy it into a team catalogue.</source>
        <translation>The catalogue in use is a team catalogue already: open a catalogue file to copy it into a team catalogue.</translation>
    </message>
    <message>
        <source>从团队目录复制</source>
        <translation>Copy from team catalogue</translation>
    </message>
    <message>
        <source>Please select a new or empty folder for the copied catalogue:</source>
        <translation>Please select a new or empty folder for the copied catalogue:</translation>
    </message>
    <message>
        <source>Open it in a new window?</source>
        <translation>Open it in a new window?</translation>
    </message>
    <message>
        <source>A new window could not be opened; start the program with --data-dir %1 to open it.</source>
        <translation>A new window could not be opened; start the program with --data-dir %1 to open it.</translation>
    </message>
</context>
<context>
    <name>TemplateTree</name>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>按模版..</source>
        <translation>By Style..</translation>
    </message>
    <message>
        <source>按公司..</source>
        <translation>By Company..</translation>
    </message>
    <message>
        <source>添加模版</source>
        <translation>Add Template</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>移动到这儿..</source>
        <translation>Move Here..</translation>
    </message>
    <message>
        <source>复制到这儿..</source>
        <translation>Copy Here..</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>You sure delete?</source>
        <translation>You sure delete?</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>Placing the items...</source>
        <translation>Placing the items...</translation>
    </message>
</context>
<context>
    <name>WorkProgress</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>Edition</translation>
    </message>
    <message>
        <source>Application Description:</source>
        <translation>Application Description:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmClient</name>
    <message>
        <source>客户资料</source>
        <translation>Clients</translation>
    </message>
    <message>
        <source>请输入客户名称</source>
        <translation>Company name</translation>
    </message>
    <message>
        <source> ID</source>
        <translation> ID</translation>
    </message>
    <message>
        <source> Client Name</source>
        <translation> Client Name</translation>
    </message>
    <message>
        <source> Address</source>
        <translation> Address</translation>
    </message>
    <message>
        <source> Contact Man</source>
        <translation> Contact Man</translation>
    </message>
    <message>
        <source> Phone</source>
        <translation> Phone</translation>
    </message>
    <message>
        <source> Email</source>
        <translation> Email</translation>
    </message>
    <message>
        <source>按 序号..</source>
        <translation>By No..</translation>
    </message>
    <message>
        <source>按公司名..</source>
        <translation>By Company..</translation>
    </message>
    <message>
        <source>按地址..</source>
        <translation>By Address..</translation>
    </message>
    <message>
        <source>按电话..</source>
        <translation>By Phone..</translation>
    </message>
    <message>
        <source>按电邮..</source>
        <translation>By E-mail..</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>显示所有</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>frmClientDetail</name>
    <message>
        <source>客户详细资料编辑</source>
        <translation>Client Details</translation>
    </message>
    <message>
        <source>建立日期：</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>修改日期</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Please enter client name!</source>
        <translation>Please enter client name!</translation>
    </message>
    <message>
        <source>Client name existed,please try again other!</source>
        <translation>Client name existed,please try again other!</translation>
    </message>
    <message>
        <source>序号：</source>
        <translation>No.:</translation>
    </message>
    <message>
        <source>公司名：</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>地址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>邮政编码：</source>
        <translation>Postcode:</translation>
    </message>
    <message>
        <source>联系人：</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Link phone:</source>
        <translation>Link phone:</translation>
    </message>
    <message>
        <source>传真</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>电邮地址：</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remarks:</translation>
    </message>
</context>
<context>
    <name>frmItem</name>
    <message>
        <source>Item Information</source>
        <translation>Item Information</translation>
    </message>
    <message>
        <source>请输入物品名称</source>
        <translation>Item name</translation>
    </message>
    <message>
        <source> ID</source>
        <translation> ID</translation>
    </message>
    <message>
        <source> Categroy</source>
        <translation> Categroy</translation>
    </message>
    <message>
        <source> Code</source>
        <translation> Code</translation>
    </message>
    <message>
        <source> Item Name</source>
        <translation> Item Name</translation>
    </message>
    <message>
        <source> Unit</source>
        <translation> Unit</translation>
    </message>
    <message>
        <source> Weight</source>
        <translation> Weight</translation>
    </message>
    <message>
        <source> Price</source>
        <translation> Price</translation>
    </message>
    <message>
        <source>按序号..</source>
        <translation>By No..</translation>
    </message>
    <message>
        <source>按目录..</source>
        <translation>By Category..</translation>
    </message>
    <message>
        <source>按代码..</source>
        <translation>By Code..</translation>
    </message>
    <message>
        <source>按名称..</source>
        <translation>By Name..</translation>
    </message>
    <message>
        <source>按单位..</source>
        <translation>By Unit..</translation>
    </message>
    <message>
        <source>按质量..</source>
        <translation>By Weight..</translation>
    </message>
    <message>
        <source>按单价..</source>
        <translation>By Price..</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>显示所有</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>frmItemDetail</name>
    <message>
        <source>物品详细信息</source>
        <translation>Item Details</translation>
    </message>
</context>
<context>
    <name>frmItems</name>
    <message>
        <source>物品资料</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>First</source>
        <translation>First</translation>
    </message>
    <message>
        <source>最前</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>前一条</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>下一条</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>最后</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>显示所有</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>帮助主题</source>
        <translation>Help Topics</translation>
    </message>
    <message>
        <source>请输入物品名称：</source>
        <translation>Item name:</translation>
    </message>
    <message>
        <source>Database not record!</source>
        <translation>Database not record!</translation>
    </message>
    <message>
        <source>Record count:</source>
        <translation>Record count:</translation>
    </message>
    <message>
        <source>Current Record:</source>
        <translation>Current Record:</translation>
    </message>
    <message>
        <source>Please enter keyword!</source>
        <translation>Please enter keyword!</translation>
    </message>
    <message>
        <source>Add record!</source>
        <translation>Add record!</translation>
    </message>
    <message>
        <source>Add succeeded!</source>
        <translation>Add succeeded!</translation>
    </message>
    <message>
        <source>Cancel add!</source>
        <translation>Cancel add!</translation>
    </message>
    <message>
        <source>Update succeeded!</source>
        <translation>Update succeeded!</translation>
    </message>
    <message>
        <source>You sure delete?</source>
        <translation>You sure delete?</translation>
    </message>
    <message>
        <source>Sure!</source>
        <translation>Sure!</translation>
    </message>
    <message>
        <source>Delete succeeded!</source>
        <translation>Delete succeeded!</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>界面语言将在下次启动时更改。</source>
        <translation>The new language is used from the next start.</translation>
    </message>
    <message>
        <source>state</source>
        <translation>state</translation>
    </message>
    <message>
        <source>Imported into %1.</source>
        <translation>Imported into %1.</translation>
    </message>
    <message>
        <source>The categories could not be read. </source>
        <translation>The categories could not be read. </translation>
    </message>
    <message>
        <source>The list could not be filled. </source>
        <translation>The list could not be filled. </translation>
    </message>
    <message>
        <source>You sure exit?</source>
        <translation>You sure exit?</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>View not data,cannot print!</source>
        <translation>View not data,cannot print!</translation>
    </message>
    <message>
        <source>下次启动时 KELSAR 打开本机的目录文件。</source>
        <translation>KELSAR opens the catalogue file on this computer the next time it starts.</translation>
    </message>
    <message>
        <source>下次启动时 KELSAR 打开团队目录 %1。现在就在新窗口中打开它吗?</source>
        <translation>KELSAR opens the team catalogue %1 the next time it starts. Open it in a new window now?</translation>
    </message>
    <message>
        <source>团队目录</source>
        <translation>Team Catalogue</translation>
    </message>
    <message>
        <source>KELSAR could not be started again on the team catalogue.</source>
        <translation>KELSAR could not be started again on the team catalogue.</translation>
    </message>
    <message>
        <source>%1 (连接已断开)</source>
        <translation>%1 (disconnected)</translation>
    </message>
    <message>
        <source>与团队目录的连接断开了。屏幕上的内容保留；连接恢复之前无法保存更改。</source>
        <translation>The connection to the team catalogue was lost. What is on screen stays; changes cannot be saved until it is back.</translation>
    </message>
    <message>
        <source>与团队目录的连接恢复了。</source>
        <translation>The connection to the team catalogue is back.</translation>
    </message>
</context>
<context>
    <name>frmPreview</name>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>打印当前..</source>
        <translation>Print Page..</translation>
    </message>
    <message>
        <source>打印..</source>
        <translation>Print..</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>页</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>The items to print could not be read: </source>
        <translation>The items to print could not be read: </translation>
    </message>
    <message>
        <source>This template&apos;s print style (%1) is not known: it cannot be printed. Choose a print style for it in the template editor.</source>
        <translation>This template&apos;s print style (%1) is not known: it cannot be printed. Choose a print style for it in the template editor.</translation>
    </message>
    <message>
        <source>no printer is installed</source>
        <translation>no printer is installed</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>Writing the PDF file...</source>
        <translation>Writing the PDF file...</translation>
    </message>
    <message>
        <source>The PDF file could not be written: </source>
        <translation>The PDF file could not be written: </translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>frmPreviewOption</name>
    <message>
        <source>预览选项</source>
        <translation>Preview Options</translation>
    </message>
    <message>
        <source>存成打印模版</source>
        <translation>Save as a template</translation>
    </message>
    <message>
        <source>不存为打印模版</source>
        <translation>Do not save</translation>
    </message>
    <message>
        <source>请输入打印标题：</source>
        <translation>Print title:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>frmServerPassword</name>
    <message>
        <source>团队目录的密码</source>
        <translation>Team catalogue password</translation>
    </message>
    <message>
        <source>团队目录 %1 的服务器要求输入密码:</source>
        <translation>The server of the team catalogue %1 asks for a password:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>无法打开团队目录 %1: 没有输入密码。</source>
        <translation>The team catalogue %1 could not be opened: no password was given.</translation>
    </message>
    <message>
        <source>服务器不接受这个密码，请再试一次。</source>
        <translation>The server did not accept this password; please try again.</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>版本 </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>frmTeamCatalogue</name>
    <message>
        <source>团队目录</source>
        <translation>Team Catalogue</translation>
    </message>
    <message>
        <source>本机</source>
        <translation>this computer</translation>
    </message>
    <message>
        <source>默认 (5432)</source>
        <translation>default (5432)</translation>
    </message>
    <message>
        <source>只在服务器要求时填写，不会被保存</source>
        <translation>only if the server asks for one; never stored</translation>
    </message>
    <message>
        <source>主机:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>端口:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>数据库:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>用户:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>用本机目录文件</source>
        <translation>Use the Catalogue File</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请填写数据库和用户。</source>
        <translation>Please fill in the database and the user.</translation>
    </message>
    <message>
        <source>服务器要求这个用户的密码: 请填写密码再连接。</source>
        <translation>The server wants this user&apos;s password: fill it in and connect again.</translation>
    </message>
</context>
<context>
    <name>frmTemplate</name>
    <message>
        <source>打印模版资料</source>
        <translation>Print Template</translation>
    </message>
    <message>
        <source>请选择客户名称：</source>
        <translation>Client:</translation>
    </message>
    <message>
        <source>请输入联系人：</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <source>请输入联系电话：</source>
        <translation>Contact phone:</translation>
    </message>
    <message>
        <source>备注：(不打印)</source>
        <translation>Remarks: (not printed)</translation>
    </message>
    <message>
        <source>建立日期：</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>打印日期：</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>请输入打印标题：(25&lt;)</source>
        <translation>Print title: (at most 25)</translation>
    </message>
    <message>
        <source>请输入打印内容：(127&lt;)</source>
        <translation>Print content: (at most 127)</translation>
    </message>
    <message>
        <source>请选择打印风格：</source>
        <translation>Print style:</translation>
    </message>
    <message>
        <source>Please select company name!</source>
        <translation>Please select company name!</translation>
    </message>
    <message>
        <source>The template could not be saved: </source>
        <translation>The template could not be saved: </translation>
    </message>
    <message>
        <source>Please enter print page title!</source>
        <translation>Please enter print page title!</translation>
    </message>
</context>
</TS>
