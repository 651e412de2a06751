<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>CorvaneFilterTableView</name>
    <message>
        <source>No matching filter results</source>
        <translation>没有合适的筛选结果</translation>
    </message>
</context>
<context>
    <name>CorvaneTableView</name>
    <message>
        <source>width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>pixel(</source>
        <translation>像素（</translation>
    </message>
    <message>
        <source>millimetre)</source>
        <translation>毫米）</translation>
    </message>
</context>
<context>
    <name>GColorList</name>
    <message>
        <source>more...</source>
        <translation>更多……</translation>
    </message>
</context>
<context>
    <name>TVQ</name>
    <message>
        <source>Length of character string must be less than or equal to 255</source>
        <translation>字符串长度不能超过 255</translation>
    </message>
    <message>
        <source>No Non Fixed Column to Display</source>
        <translation>没有可显示的非固定列</translation>
    </message>
    <message>
        <source>Table [%1] has illegal field name [%2]</source>
        <translation>表 [%1] 中有非法字段名 [%2]</translation>
    </message>
    <message>
        <source>Invalid Edit Field Name[%1] of Table[%2]</source>
        <translation>表 [%2] 的编辑字段名 [%1] 无效</translation>
    </message>
    <message>
        <source>Table[%s] has a valide written field name[%s]</source>
        <translation>表 [%s] 的写入字段名 [%s] 无效</translation>
    </message>
    <message>
        <source>XML Node field cannot be null</source>
        <translation>XML 节点的 field 不能为空</translation>
    </message>
    <message>
        <source>Invalid configuration file</source>
        <translation>配置文件无效</translation>
    </message>
</context>
<context>
    <name>XKQ</name>
    <message>
        <source>Access index out of bounds</source>
        <translation>访问索引越界</translation>
    </message>
    <message>
        <source>List index out of bounds (%d)</source>
        <translation>列表索引越界 (%d)</translation>
    </message>
    <message>
        <source>Operation not allowed on sorted list</source>
        <translation>已排序的列表不允许此操作</translation>
    </message>
    <message>
        <source>String list does not allow duplicates</source>
        <translation>字符串列表不允许重复项</translation>
    </message>
    <message>
        <source>The list holds text that cannot be saved in GBK</source>
        <translation>列表中有无法以 GBK 编码保存的文本</translation>
    </message>
    <message>
        <source>Invalid integer [%s]</source>
        <translation>无效的整数 [%s]</translation>
    </message>
    <message>
        <source>Illegal floating number [%s]</source>
        <translation>无效的浮点数 [%s]</translation>
    </message>
    <message>
        <source>Types dosn`t match</source>
        <translation>类型不匹配</translation>
    </message>
    <message>
        <source>The data is too large to be held in memory</source>
        <translation>数据过大，无法载入内存</translation>
    </message>
    <message>
        <source>The stream ends before the data it announces</source>
        <translation>数据流在其声明的数据之前结束</translation>
    </message>
    <message>
        <source>Could not write to the stream</source>
        <translation>无法写入数据流</translation>
    </message>
    <message>
        <source>The text "%s" is too long for a short string</source>
        <translation>文本“%s”超出短字符串的长度</translation>
    </message>
    <message>
        <source>Could not open the stream for reading</source>
        <translation>无法打开数据流读取</translation>
    </message>
    <message>
        <source>Could not open the file %s</source>
        <translation>无法打开文件 %s</translation>
    </message>
    <message>
        <source>Could not save the file %s</source>
        <translation>无法保存文件 %s</translation>
    </message>
    <message>
        <source>Internal Error: class can not write.</source>
        <translation>内部错误：此类不能写入。</translation>
    </message>
    <message>
        <source>The entry %s would be extracted outside the target folder</source>
        <translation>条目 %s 会被解压到目标文件夹之外</translation>
    </message>
    <message>
        <source>Could not create the folder %s</source>
        <translation>无法创建文件夹 %s</translation>
    </message>
    <message>
        <source>The entry %s is too large to be read into memory</source>
        <translation>条目 %s 太大，无法读入内存</translation>
    </message>
    <message>
        <source>The compressed file holds too many entries</source>
        <translation>压缩文件中的条目过多</translation>
    </message>
    <message>
        <source>The compressed file is truncated or damaged</source>
        <translation>压缩文件不完整或已损坏</translation>
    </message>
    <message>
        <source>Compressed data errors</source>
        <translation>压缩数据有误</translation>
    </message>
    <message>
        <source>A name, comment or extra field is too long for the archive</source>
        <translation>名称、注释或扩展字段对压缩文件来说过长</translation>
    </message>
    <message>
        <source>The archive is too large</source>
        <translation>压缩文件过大</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>发生未知错误。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Select path</source>
        <translation>选择路径</translation>
    </message>
    <message>
        <source>select image</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>Extended attribute code cannot be null</source>
        <translation>扩展属性代码不能为空</translation>
    </message>
    <message>
        <source>Extended attribute code[%1] is repeated</source>
        <translation>扩展属性代码 [%1] 重复</translation>
    </message>
    <message>
        <source>! invalid value</source>
        <translation>！无效的值</translation>
    </message>
    <message>
        <source>This Operation Can Only Be Used in Running Status</source>
        <translation>此操作只能在运行状态下使用</translation>
    </message>
    <message>
        <source>%1 is no well-formed layout: %2 (line %3, column %4)</source>
        <translation>%1 不是格式正确的布局：%2（第 %3 行，第 %4 列）</translation>
    </message>
    <message>
        <source>Could not open the layout file %1</source>
        <translation>无法打开布局文件 %1</translation>
    </message>
    <message>
        <source>The layout text</source>
        <translation>布局文本</translation>
    </message>
    <message>
        <source>Could not save the layout file %1</source>
        <translation>无法保存布局文件 %1</translation>
    </message>
    <message>
        <source>The text "%s" has characters the GBK code page cannot hold</source>
        <translation>文本“%s”含有 GBK 代码页无法表示的字符</translation>
    </message>
    <message>
        <source>The stream holds no grid setting of this kind</source>
        <translation>数据流中没有此类表格设置</translation>
    </message>
    <message>
        <source>A record grid of %1 rows and %2 columns is too large</source>
        <translation>%1 行 %2 列的记录表格过大</translation>
    </message>
</context>
<context>
    <name>XKQLineWidthComboBox</name>
    <message>
        <source>pixel:%1</source>
        <translation>像素：%1</translation>
    </message>
</context>
</TS>