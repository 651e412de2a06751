<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>fieldname error</source>
        <translation>字段名错误</translation>
    </message>
    <message>
        <source>DataSource has different header rows count with GridSetting</source>
        <translation>数据源的表头行数与表格设置不一致</translation>
    </message>
    <message>
        <source>Nested Table</source>
        <translation>嵌套表</translation>
    </message>
</context>
<context>
    <name>TVQ</name>
    <message>
        <source>No Non Fixed Column to Display</source>
        <translation>没有可显示的非固定列</translation>
    </message>
    <message>
        <source>can't copy multiple table's data once</source>
        <translation>不能一次复制多个表的数据</translation>
    </message>
    <message>
        <source>Cannot write the clipboard data: %1</source>
        <translation>无法写入剪贴板数据：%1</translation>
    </message>
    <message>
        <source>Invalid Clipboard Data</source>
        <translation>剪贴板数据无效</translation>
    </message>
    <message>
        <source>Error property, file name is not specified</source>
        <translation>属性错误，未指定文件名</translation>
    </message>
    <message>
        <source>[%1] property set error, file [%2] not exist</source>
        <translation>[%1] 属性设置错误，文件 [%2] 不存在</translation>
    </message>
    <message>
        <source>The current node illegal</source>
        <translation>当前节点无效</translation>
    </message>
    <message>
        <source>Not Allowed to Delete</source>
        <translation>不允许删除</translation>
    </message>
    <message>
        <source>Not Allowed to Insert Record into Attribute Table</source>
        <translation>不允许向属性表插入记录</translation>
    </message>
    <message>
        <source>Invalid View. The View Is Not Available in the View Connector</source>
        <translation>视图无效，视图连接器中没有此视图</translation>
    </message>
    <message>
        <source>This Operation Is Not Allowed</source>
        <translation>不允许此操作</translation>
    </message>
    <message>
        <source>The field name [%1] is invalid</source>
        <translation>字段名 [%1] 无效</translation>
    </message>
    <message>
        <source>[%1.FieldValues] Field name [%2] is null value.</source>
        <translation>[%1.FieldValues] 字段名 [%2] 的值为空。</translation>
    </message>
    <message>
        <source>There Is No Parent Key; Unable to Move at Cross Level</source>
        <translation>没有父键，无法跨级移动</translation>
    </message>
    <message>
        <source>There Is No Previous Brother Node at Current Row; Level Cannot Be Moved down</source>
        <translation>当前行没有前一个同级节点，不能降级</translation>
    </message>
    <message>
        <source>There Exists Row Reference Relation; Unable to Move</source>
        <translation>存在行引用关系，无法移动</translation>
    </message>
    <message>
        <source>No Downgrading</source>
        <translation>不能降级</translation>
    </message>
    <message>
        <source>Exceed Max Level</source>
        <translation>超出最大级数</translation>
    </message>
    <message>
        <source>There Is No Parent Node or Follow-up Brother Node at Current Row; Level Cannot Be Moved up</source>
        <translation>当前行没有父节点或后续同级节点，不能升级</translation>
    </message>
    <message>
        <source>No Upgrading</source>
        <translation>不能升级</translation>
    </message>
    <message>
        <source>There Is No Data Row Following the Current Row; Unable to Move down</source>
        <translation>当前行之后没有数据行，无法下移</translation>
    </message>
    <message>
        <source>There Is No Follow-up Brother at Current Row, or Follow-up Brother Is Not Same View; Unable to Move down</source>
        <translation>当前行没有后续同级行，或后续同级行不属于同一视图，无法下移</translation>
    </message>
    <message>
        <source>No followup record,can not move down</source>
        <translation>没有后续记录，无法下移</translation>
    </message>
    <message>
        <source>No Moving down</source>
        <translation>不能下移</translation>
    </message>
    <message>
        <source>First Row Cannot Be Moved up</source>
        <translation>第一行不能上移</translation>
    </message>
    <message>
        <source>There Is No Previous Brother at Current Row, or Previous Brother Is Not Same View; Unable to Move up</source>
        <translation>当前行没有前一个同级行，或前一个同级行不属于同一视图，无法上移</translation>
    </message>
    <message>
        <source>There Is Neither Previous Brother, nor Parent, or Parent Has No Previsous Node at Current Row; Unable to Move up</source>
        <translation>当前行既没有前一个同级行，也没有父行，或父行没有前一个节点，无法上移</translation>
    </message>
    <message>
        <source>No Moving up</source>
        <translation>不能上移</translation>
    </message>
    <message>
        <source>Property setting error, the file [%1] does not exist</source>
        <translation>属性设置错误，文件 [%1] 不存在</translation>
    </message>
    <message>
        <source>The command log is damaged</source>
        <translation>命令日志已损坏</translation>
    </message>
    <message>
        <source>The command log cannot be written</source>
        <translation>无法写入命令日志</translation>
    </message>
    <message>
        <source>Command Log File Operation Is Not Allowed</source>
        <translation>不允许操作命令日志文件</translation>
    </message>
    <message>
        <source>Failed to initialize the platform engine file %1, error message: %2</source>
        <translation>无法初始化平台引擎文件 %1，错误信息：%2</translation>
    </message>
    <message>
        <source>Failed to Create Engine object %1. Reason: %2</source>
        <translation>无法创建引擎对象 %1。原因：%2</translation>
    </message>
    <message>
        <source>Platform engine file %1 does not exist</source>
        <translation>平台引擎文件 %1 不存在</translation>
    </message>
    <message>
        <source>Platform engine file %1 is not registered</source>
        <translation>平台引擎文件 %1 未注册</translation>
    </message>
    <message>
        <source>The operation failed with status 0x%1</source>
        <translation>操作失败，状态码 0x%1</translation>
    </message>
    <message>
        <source>Unspecified error</source>
        <translation>未指定的错误</translation>
    </message>
    <message>
        <source>Not enough memory to complete this operation</source>
        <translation>内存不足，无法完成此操作</translation>
    </message>
    <message>
        <source>The parameter is incorrect</source>
        <translation>参数错误</translation>
    </message>
    <message>
        <source>Invalid pointer</source>
        <translation>无效指针</translation>
    </message>
    <message>
        <source>Not implemented</source>
        <translation>未实现</translation>
    </message>
    <message>
        <source>No such interface supported</source>
        <translation>不支持此接口</translation>
    </message>
    <message>
        <source>Catastrophic failure</source>
        <translation>灾难性故障</translation>
    </message>
    <message>
        <source>[%s] error</source>
        <translation>[%s] 错误</translation>
    </message>
    <message>
        <source>Invalid version number[%s]. Version number must range from 0 to 255, and shall not contain Build number</source>
        <translation>版本号 [%s] 无效。版本号各段须在 0 到 255 之间，且不能含有内部版本号</translation>
    </message>
    <message>
        <source>Length of character string must be less than or equal to 255</source>
        <translation>字符串长度必须小于或等于255</translation>
    </message>
    <message>
        <source>Can only contain letter/figure/underline</source>
        <translation>只能包含字母/数字/下划线</translation>
    </message>
    <message>
        <source>Can only contain letter/figure/underline/Chinese</source>
        <translation>只能包含字母/数字/下划线/中文</translation>
    </message>
    <message>
        <source>Can start with alphabe/underline only</source>
        <translation>只能以字母/下划线开头</translation>
    </message>
    <message>
        <source>Conflict with reserved words</source>
        <translation>与保留字冲突</translation>
    </message>
    <message>
        <source>Cannot be null</source>
        <translation>不能为空</translation>
    </message>
    <message>
        <source>Decimal digits value is in the range of [0, %d]</source>
        <translation>小数位数须在 [0, %d] 范围内</translation>
    </message>
    <message>
        <source>Number of floating points is out of bounds</source>
        <translation>小数位数超出范围</translation>
    </message>
    <message>
        <source>Data type of expression result invalid</source>
        <translation>表达式结果的数据类型无效</translation>
    </message>
    <message>
        <source>DataSource and TreeViewSetting 's number of bands don't match</source>
        <translation>数据源与树形视图设置的层数不一致</translation>
    </message>
    <message>
        <source>Invalid var code [%1].</source>
        <translation>无效的变量代码 [%1]。</translation>
    </message>
    <message>
        <source>Primary and foreign key relations set error.</source>
        <translation>主外键关系设置错误。</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>列表索引越界 (%1)</translation>
    </message>
    <message>
        <source>Record %1 of table %2 not found</source>
        <translation>找不到表 %2 的记录 %1</translation>
    </message>
    <message>
        <source>trailing bytes in a command</source>
        <translation>命令末尾有多余的字节</translation>
    </message>
    <message>
        <source>negative record position %1</source>
        <translation>记录位置 %1 为负数</translation>
    </message>
    <message>
        <source>The records of table %1 have changed</source>
        <translation>表 %1 的记录已改变</translation>
    </message>
    <message>
        <source>The order of table %1 names record %2 twice</source>
        <translation>表 %1 的顺序中记录 %2 出现了两次</translation>
    </message>
    <message>
        <source>command groups nested too deeply</source>
        <translation>命令组嵌套过深</translation>
    </message>
    <message>
        <source>Unknown command type %1</source>
        <translation>未知的命令类型 %1</translation>
    </message>
    <message>
        <source>unknown command type %1</source>
        <translation>未知的命令类型 %1</translation>
    </message>
    <message>
        <source>Invalid table kind %1</source>
        <translation>无效的表类型 %1</translation>
    </message>
    <message>
        <source>The table was made for another database</source>
        <translation>此表属于另一个数据库</translation>
    </message>
    <message>
        <source>Table %1 is already in database %2</source>
        <translation>表 %1 已在数据库 %2 中</translation>
    </message>
    <message>
        <source>Deleting a table</source>
        <translation>删除表</translation>
    </message>
    <message>
        <source>Moving a table</source>
        <translation>移动表</translation>
    </message>
    <message>
        <source>Index %1 out of bounds (count %2)</source>
        <translation>索引 %1 越界（共 %2 个）</translation>
    </message>
    <message>
        <source>Field %1 not found</source>
        <translation>找不到字段 %1</translation>
    </message>
    <message>
        <source>Invalid value [%1] for field %2</source>
        <translation>字段 %2 的值 [%1] 无效</translation>
    </message>
    <message>
        <source>Table %1 not found</source>
        <translation>找不到表 %1</translation>
    </message>
    <message>
        <source>The structure of table %1 can only change in design mode</source>
        <translation>表 %1 的结构只能在设计模式下修改</translation>
    </message>
    <message>
        <source>%1 was refused</source>
        <translation>操作“%1”被拒绝</translation>
    </message>
    <message>
        <source>Syntax error in expression [%1]: %2</source>
        <translation>表达式 [%1] 有语法错误：%2</translation>
    </message>
    <message>
        <source>unexpected %1</source>
        <translation>意外的 %1</translation>
    </message>
    <message>
        <source>unterminated string</source>
        <translation>字符串未结束</translation>
    </message>
    <message>
        <source>missing }</source>
        <translation>缺少 }</translation>
    </message>
    <message>
        <source>missing ]</source>
        <translation>缺少 ]</translation>
    </message>
    <message>
        <source>%1 expected</source>
        <translation>此处应为 %1</translation>
    </message>
    <message>
        <source>nested too deeply</source>
        <translation>嵌套过深</translation>
    </message>
    <message>
        <source>like or in expected after not</source>
        <translation>not 之后应为 like 或 in</translation>
    </message>
    <message>
        <source>null expected</source>
        <translation>此处应为 null</translation>
    </message>
    <message>
        <source>list expected</source>
        <translation>此处应为列表</translation>
    </message>
    <message>
        <source>, expected</source>
        <translation>此处应为“,”</translation>
    </message>
    <message>
        <source>bad number %1</source>
        <translation>无效的数字 %1</translation>
    </message>
    <message>
        <source>unexpected end</source>
        <translation>意外结束</translation>
    </message>
    <message>
        <source>%1 takes %2 arguments</source>
        <translation>%1 需要 %2 个参数</translation>
    </message>
    <message>
        <source>Unknown name %1 in expression [%2]</source>
        <translation>表达式 [%2] 中有未知的名称 %1</translation>
    </message>
    <message>
        <source>field name expected after .</source>
        <translation>“.”之后应为字段名</translation>
    </message>
    <message>
        <source>table name expected</source>
        <translation>此处应为表名</translation>
    </message>
    <message>
        <source>%1 needs a field</source>
        <translation>%1 需要一个字段</translation>
    </message>
    <message>
        <source>True or False expected</source>
        <translation>此处应为 True 或 False</translation>
    </message>
    <message>
        <source>Identifier brackets %1%2 are not supported</source>
        <translation>不支持标识符括号 %1%2</translation>
    </message>
    <message>
        <source>Macro brackets %1%2 are not supported</source>
        <translation>不支持宏括号 %1%2</translation>
    </message>
    <message>
        <source>The expression has not been parsed</source>
        <translation>表达式尚未解析</translation>
    </message>
    <message>
        <source>The database was made for another model</source>
        <translation>此数据库属于另一个模型</translation>
    </message>
    <message>
        <source>Database %1 is already in the model</source>
        <translation>数据库 %1 已在模型中</translation>
    </message>
    <message>
        <source>Adding database %1</source>
        <translation>添加数据库 %1</translation>
    </message>
    <message>
        <source>Adding table %1</source>
        <translation>添加表 %1</translation>
    </message>
    <message>
        <source>Deleting table %1</source>
        <translation>删除表 %1</translation>
    </message>
    <message>
        <source>Moving table %1</source>
        <translation>移动表 %1</translation>
    </message>
    <message>
        <source>%1 is possible only in design mode</source>
        <translation>只能在设计模式下%1</translation>
    </message>
    <message>
        <source>Deleting a database</source>
        <translation>删除数据库</translation>
    </message>
    <message>
        <source>Deleting database %1</source>
        <translation>删除数据库 %1</translation>
    </message>
    <message>
        <source>Moving a database</source>
        <translation>移动数据库</translation>
    </message>
    <message>
        <source>Moving database %1</source>
        <translation>移动数据库 %1</translation>
    </message>
    <message>
        <source>The command was made for another model</source>
        <translation>此命令属于另一个模型</translation>
    </message>
    <message>
        <source>Applying updates</source>
        <translation>应用更新</translation>
    </message>
    <message>
        <source>No %1 is open</source>
        <translation>没有已开始的 %1</translation>
    </message>
    <message>
        <source>Invalid model mode %1</source>
        <translation>无效的模型模式 %1</translation>
    </message>
    <message>
        <source>Changing the mode to %1</source>
        <translation>将模式切换为 %1</translation>
    </message>
    <message>
        <source>No sub-model definition</source>
        <translation>没有子模型定义</translation>
    </message>
    <message>
        <source>Creating a sub-model</source>
        <translation>创建子模型</translation>
    </message>
    <message>
        <source>field kind %1</source>
        <translation>字段种类 %1</translation>
    </message>
    <message>
        <source>data type %1</source>
        <translation>数据类型 %1</translation>
    </message>
    <message>
        <source>nested tables too deep</source>
        <translation>嵌套表层数过深</translation>
    </message>
    <message>
        <source>table kind %1</source>
        <translation>表类型 %1</translation>
    </message>
    <message>
        <source>GUID of %1 bytes</source>
        <translation>%1 字节的 GUID</translation>
    </message>
    <message>
        <source>duplicate record id %1</source>
        <translation>记录 ID %1 重复</translation>
    </message>
    <message>
        <source>the nested table has %1 fields, not %2</source>
        <translation>嵌套表有 %1 个字段，而不是 %2 个</translation>
    </message>
    <message>
        <source>not a record model</source>
        <translation>不是记录模型</translation>
    </message>
    <message>
        <source>format version %1 is not supported</source>
        <translation>不支持格式版本 %1</translation>
    </message>
    <message>
        <source>trailing bytes in table %1</source>
        <translation>表 %1 末尾有多余的字节</translation>
    </message>
    <message>
        <source>trailing bytes</source>
        <translation>末尾有多余的字节</translation>
    </message>
    <message>
        <source>Changing field %1</source>
        <translation>修改字段 %1</translation>
    </message>
    <message>
        <source>Invalid statement [%1]: %2</source>
        <translation>语句 [%1] 无效：%2</translation>
    </message>
    <message>
        <source>an empty item</source>
        <translation>空项</translation>
    </message>
    <message>
        <source>* outside count</source>
        <translation>count 之外的 *</translation>
    </message>
    <message>
        <source>only select queries can be opened</source>
        <translation>只能打开 select 查询</translation>
    </message>
    <message>
        <source>no from clause</source>
        <translation>缺少 from 子句</translation>
    </message>
    <message>
        <source>only update statements can be run</source>
        <translation>只能执行 update 语句</translation>
    </message>
    <message>
        <source>the statement is for another table</source>
        <translation>此语句针对的是另一个表</translation>
    </message>
    <message>
        <source>assignment expected</source>
        <translation>此处应为赋值</translation>
    </message>
    <message>
        <source>Corrupt record data at byte %1: %2</source>
        <translation>记录数据在第 %1 字节处损坏：%2</translation>
    </message>
    <message>
        <source>%1 bytes needed, %2 left</source>
        <translation>需要 %1 字节，仅剩 %2 字节</translation>
    </message>
    <message>
        <source>count %1 exceeds the data</source>
        <translation>数量 %1 超出了数据</translation>
    </message>
    <message>
        <source>No stream to write to</source>
        <translation>没有可写入的数据流</translation>
    </message>
    <message>
        <source>Writing to the stream failed</source>
        <translation>写入数据流失败</translation>
    </message>
    <message>
        <source>No stream to read from</source>
        <translation>没有可读取的数据流</translation>
    </message>
    <message>
        <source>Corrupt record data: block of %1 bytes</source>
        <translation>记录数据已损坏：%1 字节的数据块</translation>
    </message>
    <message>
        <source>Corrupt record data: the stream ends early</source>
        <translation>记录数据已损坏：数据流提前结束</translation>
    </message>
    <message>
        <source>New field %1 is already a field of the table</source>
        <translation>新字段 %1 已是表中的字段</translation>
    </message>
    <message>
        <source>Field %1 of table %2 refers to no table of the sub-model</source>
        <translation>表 %2 的字段 %1 未引用子模型中的任何表</translation>
    </message>
    <message>
        <source>%1 is neither a foreign key of table %2 to a table of the sub-model nor a field of its master</source>
        <translation>%1 既不是表 %2 指向子模型中某个表的外键，也不是其主表的字段</translation>
    </message>
    <message>
        <source>Table %1 has no primary key</source>
        <translation>表 %1 没有主键</translation>
    </message>
    <message>
        <source>Not a sub-model description</source>
        <translation>不是子模型描述</translation>
    </message>
    <message>
        <source>Invalid sub-model description: %1</source>
        <translation>子模型描述无效：%1</translation>
    </message>
    <message>
        <source>The object given to table %1 does not answer id queries</source>
        <translation>给表 %1 的对象不能应答标识查询</translation>
    </message>
    <message>
        <source>The record belongs to another table</source>
        <translation>此记录属于另一个表</translation>
    </message>
    <message>
        <source>The record is already in table %1</source>
        <translation>此记录已在表 %1 中</translation>
    </message>
    <message>
        <source>Inserting a record into table %1</source>
        <translation>向表 %1 插入记录</translation>
    </message>
    <message>
        <source>The record is not in table %1</source>
        <translation>此记录不在表 %1 中</translation>
    </message>
    <message>
        <source>Deleting a record of table %1</source>
        <translation>删除表 %1 的记录</translation>
    </message>
    <message>
        <source>Moving a record of table %1</source>
        <translation>移动表 %1 的记录</translation>
    </message>
    <message>
        <source>Record id %1 is already used in table %2</source>
        <translation>记录 ID %1 已在表 %2 中使用</translation>
    </message>
    <message>
        <source>Unique id %1 is already used in table %2</source>
        <translation>唯一 ID %1 已在表 %2 中使用</translation>
    </message>
    <message>
        <source>Invalid record database file %1: %2</source>
        <translation>记录数据库文件 %1 无效：%2</translation>
    </message>
    <message>
        <source>Compressing the model failed</source>
        <translation>压缩模型失败</translation>
    </message>
    <message>
        <source>model size %1 does not match the data</source>
        <translation>模型大小 %1 与数据不符</translation>
    </message>
    <message>
        <source>model size %1 is larger than the largest model (%2 bytes)</source>
        <translation>模型大小 %1 超过了最大模型（%2 字节）</translation>
    </message>
    <message>
        <source>not enough memory for a model of %1 bytes</source>
        <translation>内存不足，无法载入 %1 字节的模型</translation>
    </message>
    <message>
        <source>the model data is damaged</source>
        <translation>模型数据已损坏</translation>
    </message>
    <message>
        <source>Cannot write file %1: %2</source>
        <translation>无法写入文件 %1：%2</translation>
    </message>
    <message>
        <source>Cannot open file %1: %2</source>
        <translation>无法打开文件 %1：%2</translation>
    </message>
    <message>
        <source>not a record database</source>
        <translation>不是记录数据库</translation>
    </message>
    <message>
        <source>no model size</source>
        <translation>缺少模型大小</translation>
    </message>
    <message>
        <source>no model data</source>
        <translation>缺少模型数据</translation>
    </message>
    <message>
        <source>The table cannot be written to a stream</source>
        <translation>此表无法写入数据流</translation>
    </message>
    <message>
        <source>Corrupt record data: table of %1 bytes</source>
        <translation>记录数据已损坏：%1 字节的表</translation>
    </message>
    <message>
        <source>Corrupt record data: %1 records</source>
        <translation>记录数据已损坏：%1 条记录</translation>
    </message>
    <message>
        <source>Corrupt record data: a record entry of no bytes</source>
        <translation>记录数据已损坏：记录项没有字节</translation>
    </message>
    <message>
        <source>Current operation can be executed in design period only</source>
        <translation>当前操作只能在设计阶段执行</translation>
    </message>
    <message>
        <source>Corrupt record data: %1 definitions</source>
        <translation>记录数据已损坏：%1 个定义</translation>
    </message>
    <message>
        <source>Corrupt record data: %1 fields</source>
        <translation>记录数据已损坏：%1 个字段</translation>
    </message>
    <message>
        <source>Current operation can be executed in loading period only</source>
        <translation>当前操作只能在加载阶段执行</translation>
    </message>
    <message>
        <source>Table [%1] has illegal field name [%2]</source>
        <translation>表 [%1] 中有非法字段名 [%2]</translation>
    </message>
    <message>
        <source>Invalid Display Expression[%s] of Table[%s]</source>
        <translation>显示表达式 [%s] 无效（表 [%s]）</translation>
    </message>
    <message>
        <source>This Operation Can Only Be Used in Running Status</source>
        <translation>此操作只能在运行状态下使用</translation>
    </message>
    <message>
        <source>Invalid var code [%s].</source>
        <translation>无效的变量代码 [%s]。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Edit %s</source>
        <translation>编辑 %s</translation>
    </message>
    <message>
        <source>[%1] not on the list</source>
        <translation>[%1] 不在列表中</translation>
    </message>
    <message>
        <source>The save rule of the cell could not be evaluated</source>
        <translation>无法计算单元格的保存规则</translation>
    </message>
    <message>
        <source>The cell to write does not exist</source>
        <translation>要写入的单元格不存在</translation>
    </message>
    <message>
        <source>The cell has no field to write to</source>
        <translation>单元格没有可写入的字段</translation>
    </message>
    <message>
        <source>A nested table cannot be written as a value</source>
        <translation>嵌套表不能作为值写入</translation>
    </message>
    <message>
        <source>The field [%1] is read-only</source>
        <translation>字段 [%1] 为只读</translation>
    </message>
    <message>
        <source>Invalid Sequencing Field Name [%1]</source>
        <translation>排序字段名 [%1] 无效</translation>
    </message>
    <message>
        <source>ViewNode count is 0.</source>
        <translation>视图节点数为 0。</translation>
    </message>
    <message>
        <source>%1 is no sub-model definition: %2 (line %3, column %4)</source>
        <translation>%1不是子模型定义：%2（第 %3 行，第 %4 列）</translation>
    </message>
    <message>
        <source>The text</source>
        <translation>该文本</translation>
    </message>
    <message>
        <source>SubModelInfo configuration file %s does not exist</source>
        <translation>子模型配置文件 %s 不存在</translation>
    </message>
    <message>
        <source>File [%s] cannot be read</source>
        <translation>无法读取文件 [%s]</translation>
    </message>
    <message>
        <source>File [%s] is read-only</source>
        <translation>文件 [%s] 为只读</translation>
    </message>
    <message>
        <source>The value</source>
        <translation>该值</translation>
    </message>
    <message>
        <source>Parameter [%1] does not exist</source>
        <translation>参数 [%1] 不存在</translation>
    </message>
    <message>
        <source>The text [%1] has characters outside GBK</source>
        <translation>文本 [%1] 含有 GBK 编码以外的字符</translation>
    </message>
    <message>
        <source>The item count %1 exceeds the data of the stream</source>
        <translation>项数 %1 超出了数据流中的数据</translation>
    </message>
    <message>
        <source>The text [%1] is no value of the parameter's type</source>
        <translation>文本 [%1] 不是此参数类型的值</translation>
    </message>
    <message>
        <source>List index [%1] out of bounds</source>
        <translation>列表索引 [%1] 越界</translation>
    </message>
    <message>
        <source>[%1] is no clipboard rule document: %2 (line %3, column %4)</source>
        <translation>[%1] 不是剪贴板规则文档：%2（第 %3 行，第 %4 列）</translation>
    </message>
    <message>
        <source>The clipboard rule has no main table</source>
        <translation>剪贴板规则没有主表</translation>
    </message>
    <message>
        <source>Cannot open file [%1]: %2</source>
        <translation>无法打开文件 [%1]：%2</translation>
    </message>
    <message>
        <source>Clipboard rule text</source>
        <translation>剪贴板规则文本</translation>
    </message>
    <message>
        <source>Clipboard data</source>
        <translation>剪贴板数据</translation>
    </message>
    <message>
        <source>Cannot write the clipboard rule: %1</source>
        <translation>无法写入剪贴板规则：%1</translation>
    </message>
    <message>
        <source>Cannot save file [%1]: %2</source>
        <translation>无法保存文件 [%1]：%2</translation>
    </message>
    <message>
        <source>Please select Ref Model</source>
        <translation>请选择参照模型</translation>
    </message>
    <message>
        <source>Invalid database name [%1]</source>
        <translation>无效的数据库名 [%1]</translation>
    </message>
    <message>
        <source>Invalid table name [%1]</source>
        <translation>无效的表名 [%1]</translation>
    </message>
    <message>
        <source>No data transfer rule is set</source>
        <translation>未设置数据传递规则</translation>
    </message>
    <message>
        <source>[%1] -&gt; [%2] import error</source>
        <translation>[%1] -&gt; [%2] 导入出错</translation>
    </message>
    <message>
        <source>Detailed information:%1</source>
        <translation>详细信息：%1</translation>
    </message>
    <message>
        <source>Roll back</source>
        <translation>已回滚</translation>
    </message>
    <message>
        <source>The source table [%1] target table [%2] source expression cannot be null</source>
        <translation>源表 [%1] 目标表 [%2] 的源表达式不能为空</translation>
    </message>
    <message>
        <source>Source field [%s] can't be nested table field.</source>
        <translation>源字段 [%s] 不能是嵌套表字段。</translation>
    </message>
    <message>
        <source>Source expr [%s] data type is not integer.</source>
        <translation>源表达式 [%s] 的数据类型不是整数。</translation>
    </message>
    <message>
        <source>The source table [%1] target table [%2] illegal row level [%3]</source>
        <translation>源表 [%1] 目标表 [%2] 的行级别 [%3] 无效</translation>
    </message>
    <message>
        <source>The source table [%1] target table [%2] table [%3] has no parent key</source>
        <translation>源表 [%1] 目标表 [%2]：表 [%3] 没有父键</translation>
    </message>
    <message>
        <source>Source Table[%1] Target Table[%2]: Return Value of Match Expression[%3] Is Not Boolean Type</source>
        <translation>源表 [%1] 目标表 [%2]：匹配表达式 [%3] 的返回值不是布尔类型</translation>
    </message>
    <message>
        <source>The source table [%1] table [%2] wildcard duplicate definition</source>
        <translation>源表 [%1] 表 [%2] 的通配符重复定义</translation>
    </message>
    <message>
        <source>Primary Table of Source Nested Table [%1] Is Not Been Configured</source>
        <translation>源嵌套表 [%1] 的主表未配置</translation>
    </message>
    <message>
        <source>Primary Table of Target Nested Table [%1] Is Not Configured</source>
        <translation>目标嵌套表 [%1] 的主表未配置</translation>
    </message>
    <message>
        <source>Primary Table of Source Nested Table[%1] and Target Nested Table[%2] Are Not Related</source>
        <translation>源嵌套表 [%1] 与目标嵌套表 [%2] 的主表没有关联</translation>
    </message>
    <message>
        <source>Data type does not match</source>
        <translation>数据类型不匹配</translation>
    </message>
    <message>
        <source>[%1] filter criteria [%2] illegal]</source>
        <translation>[%1] 的筛选条件 [%2] 无效</translation>
    </message>
    <message>
        <source>Invalid Matching Conditions[%2] for Table[%1]</source>
        <translation>表 [%1] 的匹配条件 [%2] 无效</translation>
    </message>
    <message>
        <source>The target table [%1] parent key field [%2] illegal</source>
        <translation>目标表 [%1] 的父键字段 [%2] 无效</translation>
    </message>
    <message>
        <source>The source table name [%1] is repeated</source>
        <translation>源表名 [%1] 重复</translation>
    </message>
    <message>
        <source>The destination table name [%1] is repeated</source>
        <translation>目标表名 [%1] 重复</translation>
    </message>
    <message>
        <source>The rule %1 of table %2 refuses the change</source>
        <translation>表 %2 的规则 %1 拒绝此修改</translation>
    </message>
    <message>
        <source>Field %1 is read-only by the rule %2</source>
        <translation>字段 %1 被规则 %2 设为只读</translation>
    </message>
    <message>
        <source>Length of character string must be less than or equal to 255</source>
        <translation>字符串长度必须小于或等于 255</translation>
    </message>
    <message>
        <source>Can only contain letter/figure/underline</source>
        <translation>只能包含字母、数字和下划线</translation>
    </message>
    <message>
        <source>Can only contain letter/figure/underline/Chinese</source>
        <translation>只能包含字母、数字、下划线和汉字</translation>
    </message>
    <message>
        <source>Can start with alphabe/underline only</source>
        <translation>只能以字母或下划线开头</translation>
    </message>
    <message>
        <source>Conflict with reserved words</source>
        <translation>与保留字冲突</translation>
    </message>
</context>
<context>
    <name>XKQ</name>
    <message>
        <source>The source table [%1] target table [%2] illegal field name [%3]</source>
        <translation>源表 [%1] 目标表 [%2] 的字段名 [%3] 无效</translation>
    </message>
</context>
</TS>