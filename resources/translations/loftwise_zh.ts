<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>DLXAddModelCommand</name>
    <message>
        <source>Open Model File Dlg</source>
        <translation>打开模型文件</translation>
    </message>
    <message>
        <source>Modle file(*.iKAT);;IFC File(*.ifc)</source>
        <translation>模型文件(*.iKAT);;IFC 文件(*.ifc)</translation>
    </message>
    <message>
        <source>Add Model</source>
        <translation>添加模型</translation>
    </message>
    <message>
        <source>Model files (*.ikat *.ifc *.IFC)</source>
        <translation>模型文件 (*.ikat *.ifc *.IFC)</translation>
    </message>
    <message>
        <source>Import Model</source>
        <translation>导入模型</translation>
    </message>
    <message>
        <source>The project has a model file named %1.

Yes: %2 becomes its new revision.
No: %2 becomes a separate model file.</source>
        <translation>项目中已有名为 %1 的模型文件。

是：%2 作为它的新修订版本导入。
否：%2 作为单独的模型文件导入。</translation>
    </message>
</context>
<context>
    <name>DLXAppContext</name>
    <message>
        <source>The system database "%1" is missing or cannot be read.</source>
        <translation>系统数据库“%1”不存在或无法读取。</translation>
    </message>
    <message>
        <source>Corvane Loftwise 2.0</source>
        <translation>Corvane Loftwise 2.0</translation>
    </message>
</context>
<context>
    <name>DLXBarQuantityWidget</name>
    <message>
        <source>SumByDiam</source>
        <translation>按直径汇总</translation>
    </message>
    <message>
        <source>SumByLevel</source>
        <translation>按级别汇总</translation>
    </message>
    <message>
        <source>SumBySegmentDiam</source>
        <translation>按流水段直径汇总</translation>
    </message>
    <message>
        <source>SumByFloorDiam</source>
        <translation>按楼层直径汇总</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>BarQuantity-SumByDiam</source>
        <translation>钢筋量-按直径</translation>
    </message>
    <message>
        <source>BarQuantity-SumByLevel</source>
        <translation>钢筋量-按级别</translation>
    </message>
    <message>
        <source>BarQuantity-SumBySegDiam</source>
        <translation>钢筋量-按流水段直径</translation>
    </message>
    <message>
        <source>BarQuantity-SumByFloorDiam</source>
        <translation>钢筋量-按楼层直径</translation>
    </message>
    <message>
        <source>SegmentName</source>
        <translation>流水段</translation>
    </message>
    <message>
        <source>BuildingFloor</source>
        <translation>单体-楼层</translation>
    </message>
    <message>
        <source>BarType</source>
        <translation>钢筋类型</translation>
    </message>
    <message>
        <source>BarClasscition</source>
        <translation>钢筋归类</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Diam</source>
        <translation>直径</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>重量</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>JoinType</source>
        <translation>搭接形式</translation>
    </message>
    <message>
        <source>JoinInt</source>
        <translation>搭接数量</translation>
    </message>
</context>
<context>
    <name>DLXBusinessDataProcessor</name>
    <message>
        <source>Morphing bar details</source>
        <translation>正在转换钢筋明细</translation>
    </message>
    <message>
        <source>Removing the revision...</source>
        <translation>正在删除版本……</translation>
    </message>
    <message>
        <source>Carrying quantity-item links over...</source>
        <translation>正在转移工程量清单关联……</translation>
    </message>
</context>
<context>
    <name>DLXCentralProcessingUnit</name>
    <message>
        <source>The operation failed for an unknown reason.</source>
        <translation>操作因未知原因失败。</translation>
    </message>
    <message>
        <source>The project has no %1; the program's is used.</source>
        <translation>项目中没有 %1，改用程序自带的文件。</translation>
    </message>
    <message>
        <source>Read IFC file head</source>
        <translation>读取 IFC 文件头</translation>
    </message>
    <message>
        <source>Read IFC file application</source>
        <translation>读取 IFC 文件的创建程序</translation>
    </message>
    <message>
        <source>Read IFC Relationship</source>
        <translation>读取 IFC 关系</translation>
    </message>
    <message>
        <source>Read IFC Type</source>
        <translation>读取 IFC 类型</translation>
    </message>
    <message>
        <source>Read IFC PropertySet</source>
        <translation>读取 IFC 属性集</translation>
    </message>
    <message>
        <source>Read IFC Material</source>
        <translation>读取 IFC 材质</translation>
    </message>
    <message>
        <source>Read IFC Group</source>
        <translation>读取 IFC 分组</translation>
    </message>
    <message>
        <source>Read IFC GeometryData</source>
        <translation>读取 IFC 几何数据</translation>
    </message>
    <message>
        <source>Convert...</source>
        <translation>正在转换……</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation>保存到文件</translation>
    </message>
</context>
<context>
    <name>DLXEDOBarQuantityWnd</name>
    <message>
        <source>Element Quantity</source>
        <translation>工程量</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>BarType</source>
        <translation>钢筋类型</translation>
    </message>
    <message>
        <source>BarClasstion</source>
        <translation>钢筋归类</translation>
    </message>
    <message>
        <source>BarLevel</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Diam</source>
        <translation>直径</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>重量</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>JoinCount</source>
        <translation>搭接数量</translation>
    </message>
    <message>
        <source>Joint</source>
        <translation>搭接形式</translation>
    </message>
</context>
<context>
    <name>DLXEDOElementQuantityWnd</name>
    <message>
        <source>Element Quantity</source>
        <translation>工程量</translation>
    </message>
    <message>
        <source>Specialty</source>
        <translation>专业</translation>
    </message>
    <message>
        <source>ElementTypeGroup</source>
        <translation>构件分类</translation>
    </message>
    <message>
        <source>ElementType</source>
        <translation>构件类型</translation>
    </message>
    <message>
        <source>QuantityType</source>
        <translation>工程量类型</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>工程量</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
</context>
<context>
    <name>DLXEdoInfoTab</name>
    <message>
        <source>ElementQuantity</source>
        <translation>构件工程量</translation>
    </message>
    <message>
        <source>BarQuantity</source>
        <translation>钢筋工程量</translation>
    </message>
</context>
<context>
    <name>DLXEdoAccessTree</name>
    <message>
        <source>Delete accessories</source>
        <translation>删除附件</translation>
    </message>
    <message>
        <source>Delete the accessory &quot;%1&quot; and its copy in the project folder?</source>
        <translation>删除附件“%1”及其在项目文件夹中的副本？</translation>
    </message>
    <message numerus="yes">
        <source>Delete all %n accessories of the type &quot;%1&quot; and their copies in the project folder?</source>
        <translation>
            <numerusform>删除类型“%1”的全部 %n 个附件及其在项目文件夹中的副本？</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>另有 %n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>楼层</translation>
    </message>
    <message>
        <source>relation objects</source>
        <translation>关联构件</translation>
    </message>
    <message>
        <source>date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Confirm override</source>
        <translation>确认覆盖</translation>
    </message>
    <message>
        <source>is a exist, would you like to override it ?</source>
        <translation> 已存在，是否覆盖？</translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>无法写入文件：%1</translation>
    </message>
</context>
<context>
    <name>DLXEdoPropLocalPersistence</name>
    <message>
        <source>the file holds no element details</source>
        <translation>文件中没有构件明细</translation>
    </message>
    <message>
        <source>the file is malformed (%1)</source>
        <translation>文件格式已损坏（%1）</translation>
    </message>
</context>
<context>
    <name>DLXHelloWnd</name>
    <message>
        <source>New project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>About Loft Wise</source>
        <translation>关于 Loftwise</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Loftwise community</source>
        <translation>Loftwise 社区</translation>
    </message>
    <message>
        <source>Quintar Resource</source>
        <translation>资源下载</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>操作说明</translation>
    </message>
    <message>
        <source>DirectionVideo</source>
        <translation>视频教程</translation>
    </message>
    <message>
        <source>News</source>
        <translation>资讯</translation>
    </message>
</context>
<context>
    <name>DLXLinkBarDefine</name>
    <message>
        <source>bdtPTGJ</source>
        <translation>普通钢筋</translation>
    </message>
    <message>
        <source>bdtLZDLGJ</source>
        <translation>冷轧带肋钢筋</translation>
    </message>
    <message>
        <source>bdtLZNGJ</source>
        <translation>冷轧扭钢筋</translation>
    </message>
    <message>
        <source>bdtYYLGJX</source>
        <translation>预应力钢绞线</translation>
    </message>
    <message>
        <source>bdtYYLGJ</source>
        <translation>预应力钢筋</translation>
    </message>
    <message>
        <source>blbStraight</source>
        <translation>直筋</translation>
    </message>
    <message>
        <source>blbHoop</source>
        <translation>箍筋</translation>
    </message>
    <message>
        <source>blbMeasure</source>
        <translation>措施筋</translation>
    </message>
    <message>
        <source>blbMeasure2</source>
        <translation>措施筋2</translation>
    </message>
    <message>
        <source>jtBZ</source>
        <translation>绑扎</translation>
    </message>
    <message>
        <source>jtDMH</source>
        <translation>单面焊</translation>
    </message>
    <message>
        <source>jtSMH</source>
        <translation>双面焊</translation>
    </message>
    <message>
        <source>jtDZYLH</source>
        <translation>电渣压力焊</translation>
    </message>
    <message>
        <source>jtZLWLJ</source>
        <translation>直螺纹连接</translation>
    </message>
    <message>
        <source>jtLWLJ</source>
        <translation>螺纹连接</translation>
    </message>
    <message>
        <source>jtDH</source>
        <translation>对焊</translation>
    </message>
    <message>
        <source>jtTGJY</source>
        <translation>套管挤压</translation>
    </message>
    <message>
        <source>jtZLW</source>
        <translation>锥螺纹</translation>
    </message>
    <message>
        <source>jtQYH</source>
        <translation>气压焊</translation>
    </message>
</context>
<context>
    <name>DLXLoginDlg</name>
    <message>
        <source>The local connection has unexpected error</source>
        <translation>本地连接出现意外错误</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>userName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>passWard</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>DLXLoginDlg</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>register</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>pwdback</source>
        <translation>找回密码</translation>
    </message>
    <message>
        <source>rememberpwd</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>autologin</source>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>No system keyring is available: the password cannot be remembered.</source>
        <translation>没有可用的系统密钥环，无法记住密码。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>username or password isn't empty</source>
        <translation>用户名和密码不能为空</translation>
    </message>
    <message>
        <source>UserName or PassWord Error, please confirm the account status</source>
        <translation>用户名或密码错误，请确认账号状态</translation>
    </message>
    <message>
        <source>Can't connect Nimbo service</source>
        <translation>无法连接账号服务</translation>
    </message>
    <message>
        <source>Account verification failed, please confirm the account status</source>
        <translation>账号验证失败，请确认账号状态</translation>
    </message>
</context>
<context>
    <name>DLXMainMenu</name>
    <message>
        <source>Project manage</source>
        <translation>项目管理</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>保存项目</translation>
    </message>
    <message>
        <source>Close Project</source>
        <translation>关闭项目</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Save TVQ Model</source>
        <translation>保存模型</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
</context>
<context>
    <name>DLXMainWindow</name>
    <message>
        <source>No account service is configured.</source>
        <translation>未配置账号服务。</translation>
    </message>
    <message>
        <source>ProjectNeedSave</source>
        <translation>项目已修改，是否保存？</translation>
    </message>
    <message>
        <source>Project1</source>
        <translation>项目1</translation>
    </message>
    <message>
        <source>The project "%1" could not be created.</source>
        <translation>无法创建项目“%1”。</translation>
    </message>
    <message>
        <source>Can not find file</source>
        <translation>找不到文件</translation>
    </message>
    <message>
        <source>importProject</source>
        <translation>导入项目</translation>
    </message>
    <message>
        <source>ZPJ Project File(*.ZPJ)</source>
        <translation>ZPJ 项目文件(*.ZPJ)</translation>
    </message>
    <message>
        <source>SaveSucess</source>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>ZPJ</source>
        <translation>ZPJ</translation>
    </message>
    <message>
        <source>The last save failed: your edits are kept in the open project and are not saved yet.</source>
        <translation>上次保存失败：您的修改仍保留在打开的项目中，尚未保存。</translation>
    </message>
    <message>
        <source>The project list could not be updated: %1</source>
        <translation>项目列表无法更新：%1</translation>
    </message>
    <message>
        <source>Not enough memory to carry out the command.</source>
        <translation>内存不足，无法执行该命令。</translation>
    </message>
    <message>
        <source>Not enough memory to open %1.</source>
        <translation>内存不足，无法打开 %1。</translation>
    </message>
    <message>
        <source>The command failed: %1</source>
        <translation>命令执行失败：%1</translation>
    </message>
</context>
<context>
    <name>DLXMessages</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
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
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>Your edits are kept in the open project until a save succeeds.</source>
        <translation>您的修改仍保留在打开的项目中，直到保存成功。</translation>
    </message>
</context>
<context>
    <name>DLXModelElementQuantityWidget</name>
    <message>
        <source>SumByElementType</source>
        <translation>按构件类型汇总</translation>
    </message>
    <message>
        <source>SumBySement</source>
        <translation>按流水段汇总</translation>
    </message>
    <message>
        <source>SumByFloor</source>
        <translation>按楼层汇总</translation>
    </message>
    <message>
        <source>SumByProperty</source>
        <translation>按属性汇总</translation>
    </message>
    <message>
        <source>calc Quantity</source>
        <translation>正在计算工程量</translation>
    </message>
</context>
<context>
    <name>DLXModelImport</name>
    <message>
        <source>The model data of %1 could not be saved: nothing was imported.</source>
        <translation>%1 的模型数据无法保存：未导入任何内容。</translation>
    </message>
    <message>
        <source>%1 was not imported from an IFC file: its new revision must be a model package.</source>
        <translation>%1 不是由 IFC 文件导入的：它的新修订版本必须是模型包。</translation>
    </message>
    <message>
        <source>%1 is an IFC file of schema %2, and only IFC2X3 files are read: nothing was imported.</source>
        <translation>%1 是 %2 版本的 IFC 文件，只能读取 IFC2X3 文件：未导入任何内容。</translation>
    </message>
    <message>
        <source>IFC file load failed.</source>
        <translation>IFC 文件加载失败。</translation>
    </message>
    <message>
        <source>%1 names no authoring application, and no converter handles it: nothing was imported.</source>
        <translation>%1 未注明创建程序，没有可处理它的转换器：未导入任何内容。</translation>
    </message>
    <message>
        <source>%1 was written by %2, which no converter handles: nothing was imported.</source>
        <translation>%1 由 %2 创建，没有可处理它的转换器：未导入任何内容。</translation>
    </message>
    <message>
        <source>%1 could not be converted: nothing was imported.</source>
        <translation>%1 无法转换：未导入任何内容。</translation>
    </message>
    <message>
        <source>File existed.</source>
        <translation>文件已存在。</translation>
    </message>
    <message>
        <source>GEO file open failed</source>
        <translation>几何文件打开失败</translation>
    </message>
    <message>
        <source>The model data of %1 could not be saved.</source>
        <translation>无法保存 %1 的模型数据。</translation>
    </message>
    <message>
        <source>Saving project file...</source>
        <translation>正在保存项目文件……</translation>
    </message>
    <message>
        <source>Saving model details...</source>
        <translation>正在保存模型明细……</translation>
    </message>
    <message>
        <source>The model file to update is not in the project.</source>
        <translation>要更新的模型文件不在项目中。</translation>
    </message>
    <message>
        <source>Load failed.</source>
        <translation>加载失败。</translation>
    </message>
    <message>
        <source>Server Error.</source>
        <translation>服务器错误。</translation>
    </message>
    <message>
        <source>Switching to the new revision...</source>
        <translation>正在切换到新版本……</translation>
    </message>
</context>
<context>
    <name>DLXModelMeterageBaseWidget</name>
    <message>
        <source>SumType:</source>
        <translation>汇总方式:</translation>
    </message>
</context>
<context>
    <name>DLXNewFloorPromptDlg</name>
    <message>
        <source>Stop displaying this dialog.</source>
        <translation>不再显示此对话框。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please create buildings and floors properly. They cannot be modified after uploading a model.</source>
        <translation>请正确创建楼栋和楼层，上传模型后将无法修改。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DLXNewProjectFrm</name>
    <message>
        <source>new Project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>ProjectName:</source>
        <translation>项目名称：</translation>
    </message>
    <message>
        <source>btnOk</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>btnCancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DLXProject</name>
    <message>
        <source>Saving...</source>
        <translation>正在保存……</translation>
    </message>
</context>
<context>
    <name>DLXProjectDamage</name>
    <message>
        <source>The element details (properties, quantities and rebar details): %1</source>
        <translation>构件明细（属性、工程量和钢筋明细）：%1</translation>
    </message>
    <message>
        <source>The geometry of the model file "%1"</source>
        <translation>模型文件“%1”的几何数据</translation>
    </message>
</context>
<context>
    <name>DLXProjectManagerFrm</name>
    <message>
        <source>showWhenStart</source>
        <translation>启动时显示</translation>
    </message>
    <message>
        <source>project manage</source>
        <translation>项目管理</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>AddProject</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>DeleteProject</source>
        <translation>删除项目</translation>
    </message>
    <message>
        <source>importProject</source>
        <translation>导入项目</translation>
    </message>
    <message>
        <source>exportProject</source>
        <translation>导出项目</translation>
    </message>
    <message>
        <source>btnOpenProject</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>btnClose</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>错误！</translation>
    </message>
    <message>
        <source>Data can't be retrieved from server!</source>
        <translation>无法从服务器获取数据！</translation>
    </message>
    <message>
        <source>NeedSelectProject</source>
        <translation>请先选择一个项目。</translation>
    </message>
    <message>
        <source>The project "%1" could not be created.</source>
        <translation>无法创建项目“%1”。</translation>
    </message>
    <message>
        <source>ConfirmDeleteMsg</source>
        <translation>确定要删除所选项目吗？</translation>
    </message>
    <message>
        <source>Can not delete current Project</source>
        <translation>不能删除当前打开的项目</translation>
    </message>
    <message>
        <source>The project could not be deleted.</source>
        <translation>无法删除项目。</translation>
    </message>
    <message>
        <source>DLX Project File(*.DLX)</source>
        <translation>DLX 项目文件(*.DLX)</translation>
    </message>
    <message>
        <source>The project could not be exported to "%1".</source>
        <translation>无法将项目导出到“%1”。</translation>
    </message>
    <message>
        <source>The project could not be exported to "%1": %2</source>
        <translation>无法将项目导出到“%1”：%2</translation>
    </message>
    <message>
        <source>exportProjectSucess</source>
        <translation>项目导出成功！</translation>
    </message>
    <message>
        <source>InvalidFile</source>
        <translation>无效的项目文件。</translation>
    </message>
    <message>
        <source>The open project cannot be replaced by an import.</source>
        <translation>不能用导入替换当前打开的项目。</translation>
    </message>
    <message>
        <source>The project could not be imported from "%1".</source>
        <translation>无法从“%1”导入项目。</translation>
    </message>
    <message>
        <source>The project could not be imported from "%1": %2</source>
        <translation>无法从“%1”导入项目：%2</translation>
    </message>
    <message>
        <source>importProjectSucess</source>
        <translation>项目导入成功！</translation>
    </message>
</context>
<context>
    <name>DLXProjectWindow</name>
    <message>
        <source>Project Opening...</source>
        <translation>正在打开项目……</translation>
    </message>
    <message>
        <source>InvalidFile</source>
        <translation>无效的项目文件。</translation>
    </message>
    <message>
        <source>case 1</source>
        <translation>case 1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Loftwise Project File(*.ZPJ)</source>
        <translation>Loftwise 项目文件(*.ZPJ)</translation>
    </message>
    <message>
        <source>The project could not be saved to "%1".</source>
        <translation>无法将项目保存到“%1”。</translation>
    </message>
    <message>
        <source>The project could not be saved to "%1": %2</source>
        <translation>无法将项目保存到“%1”：%2</translation>
    </message>
    <message>
        <source>project*.ZPJ</source>
        <translation>项目*.ZPJ</translation>
    </message>
    <message>
        <source>project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: %2</source>
        <translation>项目文件“%1”无法打开：%2</translation>
    </message>
    <message>
        <source>The project could not be saved.</source>
        <translation>无法保存项目。</translation>
    </message>
    <message>
        <source>The project could not be saved: %1</source>
        <translation>无法保存项目：%1</translation>
    </message>
    <message>
        <source>These parts of the project could not be read, as their files are damaged:
%1
What could be read is open. The damaged files are kept as they are when the project is saved.</source>
        <translation>项目的以下部分因文件损坏而无法读取：
%1
可读取的部分已打开。保存项目时，损坏的文件将按原样保留。</translation>
    </message>
    <message>
        <source>The project was saved. These parts of it could not be read and were kept as they were, damaged:
%1</source>
        <translation>项目已保存。以下部分无法读取，已按原样（损坏状态）保留：
%1</translation>
    </message>
</context>
<context>
    <name>DLXQuantityExcelExport</name>
    <message>
        <source>Export Quantity</source>
        <translation>导出工程量</translation>
    </message>
    <message>
        <source>Excel file(*.xlsx)</source>
        <translation>Excel 文件(*.xlsx)</translation>
    </message>
    <message>
        <source>Excel is not installed.</source>
        <translation>未安装 Excel。</translation>
    </message>
    <message>
        <source>SuccessImport</source>
        <translation>导出成功</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>导出失败</translation>
    </message>
</context>
<context>
    <name>DLXQuantityWindow</name>
    <message>
        <source>Export Selection</source>
        <translation>导出所选</translation>
    </message>
    <message>
        <source>Export Toolbar</source>
        <translation>导出工具栏</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>过滤</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>DLXRichEditDlg</name>
    <message>
        <source>Please input </source>
        <translation>请输入</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DLXServiceReply</name>
    <message>
        <source>The service's reply holds a NUL byte at byte %1; no JSON text holds one</source>
        <translation>服务的回复在第 %1 字节处含有 NUL 字节；JSON 文本中不会有这样的字节</translation>
    </message>
    <message>
        <source>The service's reply is no JSON: %1</source>
        <translation>服务的回复不是 JSON：%1</translation>
    </message>
    <message>
        <source>The service's reply is nested deeper than %1 levels</source>
        <translation>服务的回复嵌套超过 %1 层</translation>
    </message>
</context>
<context>
    <name>DLXSettingDlg</name>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Model Color</source>
        <translation>模型颜色</translation>
    </message>
    <message>
        <source>Axis Setting</source>
        <translation>轴网设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>CANNCLE</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Auto Prompt Save</source>
        <translation>自动提示保存</translation>
    </message>
    <message>
        <source>Auto Save when close</source>
        <translation>关闭项目时自动保存</translation>
    </message>
    <message>
        <source>The space time of Prompt to save(1-360)minute</source>
        <translation>提示保存的间隔时间(1-360)分钟</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>ExpandAll</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>CollapseAll</source>
        <translation>全部折叠</translation>
    </message>
</context>
<context>
    <name>DLXSimpleDepthSettingDialog</name>
    <message>
        <source>Set Depth</source>
        <translation>设置深度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Manual Adjust</source>
        <translation>手动调整</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DLXSkinWindow</name>
    <message>
        <source>file open error!</source>
        <translation>文件打开错误！</translation>
    </message>
    <message>
        <source>Corvane Change Skin</source>
        <translation>更换皮肤</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DLXTitleWidget</name>
    <message>
        <source>Project Manage</source>
        <translation>项目管理</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>NavigateMenu</source>
        <translation>导航菜单</translation>
    </message>
    <message>
        <source>sign up</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>feed back</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>主菜单</translation>
    </message>
    <message>
        <source>Change skin</source>
        <translation>更换皮肤</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>DLXXKQCloudLogin</name>
    <message>
        <source>IsRememberUser</source>
        <translation>记住用户</translation>
    </message>
    <message>
        <source>LoginCloud</source>
        <translation>登录云服务</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DLXBatchSetFloorHeightForm</name>
    <message>
        <source>batchSetFloorHeight</source>
        <translation>批量设置层高</translation>
    </message>
    <message>
        <source>FloorHeight(m):</source>
        <translation>层高(m):</translation>
    </message>
    <message>
        <source>btnOk</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>btnCancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>MustBeNumber</source>
        <translation>请输入不小于0的数字。</translation>
    </message>
</context>
<context>
    <name>DLXDeleteBuildingAction</name>
    <message>
        <source>The building is referenced by other module. Cannot delete.</source>
        <translation>该楼栋已被其他模块引用，不能删除。</translation>
    </message>
</context>
<context>
    <name>DLXDeleteFloorAction</name>
    <message>
        <source>The floor is referenced by other module. Cannot delete.</source>
        <translation>该楼层已被其他模块引用，不能删除。</translation>
    </message>
</context>
<context>
    <name>DLXFloorAutoCreateSettingForm</name>
    <message>
        <source>autoCreateFloor</source>
        <translation>自动生成楼层</translation>
    </message>
    <message>
        <source>FirstFloor</source>
        <translation>首层</translation>
    </message>
    <message>
        <source>FirstFloorHeight</source>
        <translation>层高(m)</translation>
    </message>
    <message>
        <source>FirstBuildingHeight</source>
        <translation>建筑底标高(m)</translation>
    </message>
    <message>
        <source>FirstFloorStructureHeight</source>
        <translation>结构底标高(m)</translation>
    </message>
    <message>
        <source>OverGround</source>
        <translation>地上</translation>
    </message>
    <message>
        <source>OverGroundHeight</source>
        <translation>层高(m)</translation>
    </message>
    <message>
        <source>OverGroundStart</source>
        <translation>起始层</translation>
    </message>
    <message>
        <source>OverGroundEnd</source>
        <translation>终止层</translation>
    </message>
    <message>
        <source>UnderGround</source>
        <translation>地下</translation>
    </message>
    <message>
        <source>UnderGroundHeight</source>
        <translation>层高(m)</translation>
    </message>
    <message>
        <source>UnderGroundStart</source>
        <translation>起始层</translation>
    </message>
    <message>
        <source>UnderGroundEnd</source>
        <translation>终止层</translation>
    </message>
    <message>
        <source>btnOk</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>btnCancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>MustBeNumber</source>
        <translation>请输入数字。</translation>
    </message>
    <message>
        <source>MustBeNumberOverZero</source>
        <translation>请输入不小于0的数字。</translation>
    </message>
    <message>
        <source>EndMustBeLargeThenStart</source>
        <translation>终止层不能小于起始层。</translation>
    </message>
</context>
<context>
    <name>DLXImportRuleSetting</name>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>ImprotRuleSetting</source>
        <translation>导入规则设置</translation>
    </message>
    <message>
        <source>JustShowWithRule</source>
        <translation>只显示有规则的构件类型</translation>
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
        <source>EDOSetting</source>
        <translation>EDO规则</translation>
    </message>
    <message>
        <source>ElementSetting</source>
        <translation>构件规则</translation>
    </message>
    <message>
        <source>QuantitySetting</source>
        <translation>工程量规则</translation>
    </message>
    <message>
        <source>MachRule</source>
        <translation>匹配规则</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>过滤条件</translation>
    </message>
</context>
<context>
    <name>DLXInsertFloorAction</name>
    <message>
        <source>You have already added a model. Cannot insert floor.</source>
        <translation>已经添加了模型，不能插入楼层。</translation>
    </message>
</context>
<context>
    <name>DLXProjectInfoModule</name>
    <message>
        <source>ProjectInfo</source>
        <translation>工程信息</translation>
    </message>
    <message>
        <source>FloorSetting</source>
        <translation>楼层设置</translation>
    </message>
    <message>
        <source>SystemSetting</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>ImportRules</source>
        <translation>导入规则</translation>
    </message>
    <message>
        <source>NewBuilding</source>
        <translation>新建楼栋</translation>
    </message>
    <message>
        <source>DeleteBuilding</source>
        <translation>删除楼栋</translation>
    </message>
    <message>
        <source>ConfirmDeleteMsg</source>
        <translation>确定要删除选中的记录吗？</translation>
    </message>
    <message>
        <source>MoveUp</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>MoveDown</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>BuildingInfo</source>
        <translation>楼栋信息</translation>
    </message>
    <message>
        <source>NewFloor</source>
        <translation>插入楼层</translation>
    </message>
    <message>
        <source>DeleteFloor</source>
        <translation>删除楼层</translation>
    </message>
    <message>
        <source>batchCreateFloor</source>
        <translation>批量设置层高</translation>
    </message>
    <message>
        <source>AutoCreateFloor</source>
        <translation>自动生成楼层</translation>
    </message>
    <message>
        <source>NewSystem</source>
        <translation>新建系统</translation>
    </message>
    <message>
        <source>NewChildSystem</source>
        <translation>新建子系统</translation>
    </message>
    <message>
        <source>DeleteSystem</source>
        <translation>删除系统</translation>
    </message>
    <message>
        <source>LevelUp</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>LevelDown</source>
        <translation>降级</translation>
    </message>
    <message>
        <source>You have already added a model. Cannot set floor heights.</source>
        <translation>已经添加了模型，不能设置层高。</translation>
    </message>
    <message>
        <source>NeedSelectRecordMessage</source>
        <translation>请先选择楼栋或楼层。</translation>
    </message>
    <message>
        <source>You have already added a model. Cannot create floor.</source>
        <translation>已经添加了模型，不能生成楼层。</translation>
    </message>
    <message>
        <source>You have already added a model. Cannot delete floor.</source>
        <translation>已经添加了模型，不能删除楼层。</translation>
    </message>
    <message>
        <source>Floor %1</source>
        <translation>第%1层</translation>
    </message>
    <message>
        <source>Base %1</source>
        <translation>地下%1层</translation>
    </message>
    <message>
        <source>Base layer</source>
        <translation>基础层</translation>
    </message>
    <message>
        <source>FirstFloor</source>
        <translation>首层</translation>
    </message>
    <message>
        <source>BaseFloor</source>
        <translation>基础层</translation>
    </message>
    <message>
        <source>Building</source>
        <translation>栋</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Add Model</source>
        <translation>添加模型</translation>
    </message>
</context>
<context>
    <name>DLXModelBrowserModule</name>
    <message>
        <source>The project has a model file named %1.

Yes: %2 becomes its new revision.
No: %2 becomes a separate model file.</source>
        <translation>项目中已有名为 %1 的模型文件。

是：%2 作为它的新修订版本导入。
否：%2 作为单独的模型文件导入。</translation>
    </message>
    <message>
        <source>The 3D view is not available.</source>
        <translation>三维视图不可用。</translation>
    </message>
    <message>
        <source>ContainmentView</source>
        <translation>空间结构</translation>
    </message>
    <message>
        <source>ModelTree</source>
        <translation>模型树</translation>
    </message>
    <message>
        <source>PropertySheet</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>EdoInfoWnd</source>
        <translation>构件信息</translation>
    </message>
    <message>
        <source>ViewPointWnd</source>
        <translation>视点</translation>
    </message>
    <message>
        <source>EdoAccessory</source>
        <translation>构件附件</translation>
    </message>
    <message>
        <source>EdoAccessoryWnd</source>
        <translation>构件附件</translation>
    </message>
    <message>
        <source>Import Model</source>
        <translation>导入模型</translation>
    </message>
    <message>
        <source>Delete Model</source>
        <translation>删除模型</translation>
    </message>
    <message>
        <source>BrowserViewCtrl</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Export iKAT</source>
        <translation>导出 iKAT</translation>
    </message>
    <message>
        <source>ComponentView</source>
        <translation>构件分类</translation>
    </message>
    <message>
        <source>Open Model File Dlg</source>
        <translation>打开模型文件</translation>
    </message>
    <message>
        <source>Model file(*.ikat *.iKAT *.ifc *.IFC)</source>
        <translation>模型文件(*.ikat *.iKAT *.ifc *.IFC)</translation>
    </message>
    <message>
        <source>ViewPoint</source>
        <translation>视点</translation>
    </message>
    <message>
        <source>iKAT File(*.ikat)</source>
        <translation>iKAT 文件(*.ikat)</translation>
    </message>
    <message>
        <source>Please select the edos you want to export.</source>
        <translation>请选择要导出的构件。</translation>
    </message>
    <message>
        <source>Exporting iKAT</source>
        <translation>正在导出 iKAT</translation>
    </message>
    <message>
        <source>Export complete.</source>
        <translation>导出完成。</translation>
    </message>
</context>
<context>
    <name>DLXModelTree</name>
    <message>
        <source>Update Model...</source>
        <translation>更新模型...</translation>
    </message>
    <message>
        <source>Revisions...</source>
        <translation>修订记录...</translation>
    </message>
    <message>
        <source>DLXModelTree</source>
        <translation>模型树</translation>
    </message>
    <message>
        <source>toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>ContainmentView</source>
        <translation>空间结构</translation>
    </message>
    <message>
        <source>ComponentView</source>
        <translation>构件分类</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Please select a ModelFileItem </source>
        <translation>请选择一个模型文件</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Are you sure to delete this file?</source>
        <translation>确定要删除此文件吗？</translation>
    </message>
</context>
<context>
    <name>DLXModelFileRevisionWnd</name>
    <message>
        <source>Revisions of %1</source>
        <translation>%1 的修订记录</translation>
    </message>
    <message>
        <source>Model SaveAs...</source>
        <translation>模型另存为……</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Revision TB</source>
        <translation>版本工具栏</translation>
    </message>
    <message>
        <source>Change Description</source>
        <translation>变更说明</translation>
    </message>
    <message>
        <source>This is the current revision,delete it will also delete associated file and revisions,proceed?</source>
        <translation>这是当前版本，删除它将同时删除关联的文件及所有版本，是否继续？</translation>
    </message>
</context>
<context>
    <name>DLXQuantitySettingWidget</name>
    <message>
        <source>ElementType</source>
        <translation>构件类型</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The picture "%1" cannot be written: %2</source>
        <translation>无法写入图片“%1”：%2</translation>
    </message>
    <message>
        <source>The picture "%1" cannot be copied to "%2": %3</source>
        <translation>无法将图片“%1”复制到“%2”：%3</translation>
    </message>
    <message>
        <source>The picture "%1" cannot be found</source>
        <translation>找不到图片“%1”</translation>
    </message>
    <message>
        <source>The folder "%1" cannot be made</source>
        <translation>无法创建文件夹“%1”</translation>
    </message>
    <message>
        <source>open use CorvaneSoft Loftwize</source>
        <translation>使用 CorvaneSoft Loftwise 打开</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Cannot start server process!</source>
        <translation>无法启动服务器进程！</translation>
    </message>
    <message>
        <source>Project creating...</source>
        <translation>正在创建项目……</translation>
    </message>
    <message>
        <source>FirstFloor</source>
        <translation>首层</translation>
    </message>
    <message>
        <source>BaseFloor</source>
        <translation>基础层</translation>
    </message>
    <message>
        <source>Floor %1</source>
        <translation>第%1层</translation>
    </message>
    <message>
        <source>Base %1</source>
        <translation>地下%1层</translation>
    </message>
    <message>
        <source>ServerDisconnetError</source>
        <translation>数据服务器没有响应。</translation>
    </message>
    <message>
        <source>ServerError</source>
        <translation>数据服务器报告错误</translation>
    </message>
    <message>
        <source>The call to the data server was cancelled.</source>
        <translation>对数据服务器的调用已取消。</translation>
    </message>
    <message>
        <source>Waiting for the data server...</source>
        <translation>正在等待数据服务器...</translation>
    </message>
    <message>
        <source>The project file names no project.</source>
        <translation>项目文件未指明项目。</translation>
    </message>
    <message>
        <source>The data server has no project %1.</source>
        <translation>数据服务器上没有项目 %1。</translation>
    </message>
    <message>
        <source>The picture "%1" cannot be read: %2</source>
        <translation>无法读取图片“%1”：%2</translation>
    </message>
    <message>
        <source>The reply holds %1 values, not the %2 expected</source>
        <translation>应答中有 %1 个值，而不是预期的 %2 个</translation>
    </message>
    <message>
        <source>The reply does not read: %1</source>
        <translation>无法解读应答：%1</translation>
    </message>
    <message>
        <source>Project deleting...</source>
        <translation>正在删除……</translation>
    </message>
</context>
<context>
    <name>DLXCallWaitWindow</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>正在取消...</translation>
    </message>
</context>
<context>
    <name>DLXWalkExCmd</name>
    <message>
        <source>Press Ctrl + left button to relocate,Ctrl + mid button to rotate,click right button to exit</source>
        <translation>按 Ctrl + 左键重新定位，Ctrl + 中键旋转，单击右键退出</translation>
    </message>
</context>
<context>
    <name>DLXBuildingMatching</name>
    <message>
        <source>Building</source>
        <translation>楼栋</translation>
    </message>
</context>
<context>
    <name>DLXBuildingTransformCommamd</name>
    <message>
        <source>Rotation Mode</source>
        <translation>旋转模式</translation>
    </message>
    <message>
        <source>Translation Mode</source>
        <translation>平移模式</translation>
    </message>
    <message>
        <source>Drag to rotate building,double click right mouse to cancel all</source>
        <translation>拖动以旋转建筑，双击右键取消全部变换</translation>
    </message>
    <message>
        <source>Drag to translate building,double click right mouse to cancel all</source>
        <translation>拖动以平移建筑，双击右键取消全部变换</translation>
    </message>
    <message>
        <source>press ctrl to switch mode,press shift while draging for accuracy control</source>
        <translation>按 Ctrl 切换模式，拖动时按住 Shift 输入精确值</translation>
    </message>
</context>
<context>
    <name>DLXBuildingTransformResetCommamd</name>
    <message>
        <source>Press left button to select a building to reset transformation.</source>
        <translation>单击左键选择要重置变换的建筑。</translation>
    </message>
</context>
<context>
    <name>DLXCreatePolylineWalkPathCommand</name>
    <message>
        <source>Click left button to draw path,click left button with ctrl pressed to undo.</source>
        <translation>单击左键绘制路径，按住 Ctrl 单击左键撤销。</translation>
    </message>
</context>
<context>
    <name>DLXColorWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Default Color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Custom Color</source>
        <translation>自定义颜色</translation>
    </message>
</context>
<context>
    <name>DLXInputOffsetForm</name>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Horizontal Offset(mm):</source>
        <translation>水平偏移(mm)：</translation>
    </message>
    <message>
        <source>Vertical Offset(mm):</source>
        <translation>垂直偏移(mm)：</translation>
    </message>
    <message>
        <source>Rotation Angle(degree):</source>
        <translation>旋转角度(度)：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DLXMaterialEdit</name>
    <message>
        <source>MaterialWatchWindow</source>
        <translation>材质查看</translation>
    </message>
    <message>
        <source>MaterialEditWindow</source>
        <translation>材质编辑</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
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
        <source>Please select material color</source>
        <translation>请选择材质颜色</translation>
    </message>
    <message>
        <source>Please select material picture</source>
        <translation>请选择材质图片</translation>
    </message>
</context>
<context>
    <name>DLXMaterialEditAppearanceTab</name>
    <message>
        <source>MaterialType</source>
        <translation>材质类型</translation>
    </message>
    <message>
        <source>SimpleColor</source>
        <translation>纯色</translation>
    </message>
    <message>
        <source>TextureImage</source>
        <translation>纹理图片</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Load Image File</source>
        <translation>加载图片文件</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Specular</source>
        <translation>高光</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>EnvironmentMode</source>
        <translation>环境模式</translation>
    </message>
    <message>
        <source>Select Environment Color</source>
        <translation>选择环境颜色</translation>
    </message>
    <message>
        <source>Only BLEND mode can be edited</source>
        <translation>仅 BLEND 模式可编辑</translation>
    </message>
    <message>
        <source>EnvironmentColor</source>
        <translation>环境颜色</translation>
    </message>
    <message>
        <source>MinFilterType</source>
        <translation>缩小过滤方式</translation>
    </message>
    <message>
        <source>MagFilterType</source>
        <translation>放大过滤方式</translation>
    </message>
    <message>
        <source>AnisotropicFilterType</source>
        <translation>各向异性过滤方式</translation>
    </message>
    <message>
        <source>WrapModeS</source>
        <translation>S 向环绕方式</translation>
    </message>
    <message>
        <source>WrapModeT</source>
        <translation>T 向环绕方式</translation>
    </message>
    <message>
        <source>WrapModeR</source>
        <translation>R 向环绕方式</translation>
    </message>
</context>
<context>
    <name>DLXMaterialEditInfoTab</name>
    <message>
        <source>MaterialName</source>
        <translation>材质名称</translation>
    </message>
    <message>
        <source>KeyWords</source>
        <translation>关键字</translation>
    </message>
</context>
<context>
    <name>DLXMaterialRow</name>
    <message>
        <source>MaterialName</source>
        <translation>材质名称</translation>
    </message>
    <message>
        <source>MaterialType</source>
        <translation>材质类型</translation>
    </message>
    <message>
        <source>KeyWords</source>
        <translation>关键字</translation>
    </message>
</context>
<context>
    <name>DLXMaterialSelect</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>MaterialSelectWindow</source>
        <translation>材质库</translation>
    </message>
    <message>
        <source>CurrentProjectMaterial</source>
        <translation>当前项目材质</translation>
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
        <source>MaterialGroup</source>
        <translation>材质组</translation>
    </message>
    <message>
        <source>New Library</source>
        <translation>新建材质库</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>新建材质组</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材质</translation>
    </message>
    <message>
        <source>Modify Material</source>
        <translation>修改材质</translation>
    </message>
    <message>
        <source>Delete Material</source>
        <translation>删除材质</translation>
    </message>
    <message>
        <source>KeyWords</source>
        <translation>关键字</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Add Material</source>
        <translation>添加材质</translation>
    </message>
    <message>
        <source>Please select a materialGroup </source>
        <translation>请选择一个材质组</translation>
    </message>
    <message>
        <source>Please select the material need modify</source>
        <translation>请选择要修改的材质</translation>
    </message>
    <message>
        <source>Please select the material need delete</source>
        <translation>请选择要删除的材质</translation>
    </message>
    <message>
        <source>Sure to delete the current material?</source>
        <translation>确定删除当前材质吗？</translation>
    </message>
    <message>
        <source>Please select a MaterialLibrary</source>
        <translation>请选择一个材质库</translation>
    </message>
    <message>
        <source>Default MaterialLibrary can not be modified</source>
        <translation>默认材质库不能修改</translation>
    </message>
    <message>
        <source>Please select the materialGroup need delete</source>
        <translation>请选择要删除的材质组</translation>
    </message>
    <message>
        <source>Sure to delete the current materialGroup and it's material?</source>
        <translation>确定删除当前材质组及其材质吗？</translation>
    </message>
    <message>
        <source>Sure to delete the current materialLibrary and it's material?</source>
        <translation>确定删除当前材质库及其材质吗？</translation>
    </message>
</context>
<context>
    <name>DLXProjectMaterial</name>
    <message>
        <source>CurrentProjectMaterial</source>
        <translation>当前项目材质</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DLXTextureWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Default Texture</source>
        <translation>默认纹理</translation>
    </message>
    <message>
        <source>Custom Texture</source>
        <translation>自定义纹理</translation>
    </message>
</context>
<context>
    <name>DLXAdvancedFeaturesToolBar</name>
    <message>
        <source>Measure ToolBar</source>
        <translation>测量工具栏</translation>
    </message>
    <message>
        <source>Point to Point</source>
        <translation>点到点</translation>
    </message>
    <message>
        <source>Measures the distance between two points</source>
        <translation>测量两点之间的距离</translation>
    </message>
    <message>
        <source>Point to Multiple Point</source>
        <translation>点到多点</translation>
    </message>
    <message>
        <source>Measures distances between a base point and an arbitrary number of other points</source>
        <translation>测量一个基点到任意多个其他点的距离</translation>
    </message>
    <message>
        <source>Point Line</source>
        <translation>连续线</translation>
    </message>
    <message>
        <source>Measures a series of continuous distances</source>
        <translation>测量一系列连续的距离</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>累加</translation>
    </message>
    <message>
        <source>Measures the sum of multiple discontinuous distances</source>
        <translation>测量多段不连续距离之和</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Measures the angle defined by three points</source>
        <translation>测量由三点确定的角度</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面积</translation>
    </message>
    <message>
        <source>Measures the area defined by a series of points</source>
        <translation>测量由一系列点围成的面积</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Clear the Measures Line</source>
        <translation>清除测量线</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Convert to Redline</source>
        <translation>转换为红线</translation>
    </message>
    <message>
        <source>HoriPlane</source>
        <translation>水平剖切面</translation>
    </message>
    <message>
        <source>Create a horizontal clipPlane</source>
        <translation>创建水平剖切面</translation>
    </message>
    <message>
        <source>VertPlane</source>
        <translation>竖直剖切面</translation>
    </message>
    <message>
        <source>Create a vertical clipPlane</source>
        <translation>创建竖直剖切面</translation>
    </message>
    <message>
        <source>EditPlane</source>
        <translation>移动剖切面</translation>
    </message>
    <message>
        <source>Move the selected clipPlane</source>
        <translation>移动选中的剖切面</translation>
    </message>
    <message>
        <source>DeletePlane</source>
        <translation>删除剖切面</translation>
    </message>
    <message>
        <source>Delete the selected clipPlane</source>
        <translation>删除选中的剖切面</translation>
    </message>
    <message>
        <source>ShowPlane</source>
        <translation>显示剖切面</translation>
    </message>
    <message>
        <source>Show all clipPlanes</source>
        <translation>显示所有剖切面</translation>
    </message>
    <message>
        <source>HidePlane</source>
        <translation>隐藏剖切面</translation>
    </message>
    <message>
        <source>Hide all clipPlanes</source>
        <translation>隐藏所有剖切面</translation>
    </message>
    <message>
        <source>Define Slice</source>
        <translation>定义切片</translation>
    </message>
    <message>
        <source>Define a 3D Slice</source>
        <translation>定义三维切片</translation>
    </message>
    <message>
        <source>Manage Slice</source>
        <translation>管理切片</translation>
    </message>
    <message>
        <source>Manage a 3D Slice</source>
        <translation>管理三维切片</translation>
    </message>
</context>
<context>
    <name>DLXBuildingEditToolBar</name>
    <message>
        <source>Building Edit ToolBar</source>
        <translation>楼栋编辑工具栏</translation>
    </message>
    <message>
        <source>Transform Building</source>
        <translation>变换楼栋</translation>
    </message>
    <message>
        <source>Reset current Building Transformation</source>
        <translation>重置当前楼栋变换</translation>
    </message>
</context>
<context>
    <name>DLXViewerCommonToolBar</name>
    <message>
        <source>Pan</source>
        <translation>平移</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>ZoomAll</source>
        <translation>全部显示</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>ExitFull</source>
        <translation>退出全屏</translation>
    </message>
</context>
<context>
    <name>DLXCaptureFlagToolBar</name>
    <message>
        <source>Capture Flag</source>
        <translation>捕捉</translation>
    </message>
    <message>
        <source>Vertex</source>
        <translation>端点</translation>
    </message>
    <message>
        <source>Capture Vertex</source>
        <translation>捕捉端点</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中点</translation>
    </message>
    <message>
        <source>Capture Mid-Point</source>
        <translation>捕捉中点</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>交点</translation>
    </message>
    <message>
        <source>Capture CrossPoint</source>
        <translation>捕捉交点</translation>
    </message>
</context>
<context>
    <name>DLXRedLinesToolBar</name>
    <message>
        <source>Redlines ToolBar</source>
        <translation>红线工具栏</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete the existing redlines</source>
        <translation>删除已有红线</translation>
    </message>
    <message>
        <source>polyline</source>
        <translation>折线</translation>
    </message>
    <message>
        <source>Draw polyline</source>
        <translation>绘制折线</translation>
    </message>
    <message>
        <source>rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Draw rectangle</source>
        <translation>绘制矩形</translation>
    </message>
    <message>
        <source>label</source>
        <translation>标注</translation>
    </message>
    <message>
        <source>Add label</source>
        <translation>添加标注</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>DLXViewPointManageWindow</name>
    <message>
        <source>SaveViewPoint</source>
        <translation>保存视点</translation>
    </message>
    <message>
        <source>Save Viewpoint</source>
        <translation>保存视点</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Create new folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Delete Viewpoint</source>
        <translation>删除视点</translation>
    </message>
    <message>
        <source>Delete viewpoint</source>
        <translation>删除视点</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export viewpoints</source>
        <translation>导出视点</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Please select viewpoints to export.</source>
        <translation>请选择要导出的视点。</translation>
    </message>
    <message>
        <source>Export complete.</source>
        <translation>导出完成。</translation>
    </message>
    <message>
        <source>Export ViewPoints</source>
        <translation>导出视点</translation>
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation>网页 (*.html)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Image (*.jpg)</source>
        <translation>图片 (*.jpg)</translation>
    </message>
    <message>
        <source>The picture of the viewpoint &quot;%1&quot; could not be written to &quot;%2&quot;.</source>
        <translation>视点“%1”的图片无法写入“%2”。</translation>
        <source>The folder "%1" cannot be created.</source>
        <translation>无法创建文件夹“%1”。</translation>
    </message>
    <message>
        <source>The file "%1" cannot be written.</source>
        <translation>无法写入文件“%1”。</translation>
    </message>
    <message>
        <source>The picture of the viewpoint "%1" could not be taken.</source>
        <translation>无法生成视点“%1”的图片。</translation>
    </message>
    <message>
        <source>The page template "%1" is missing.</source>
        <translation>缺少页面模板“%1”。</translation>
    </message>
    <message>
        <source>The page template "%1" cannot be read.</source>
        <translation>无法读取页面模板“%1”。</translation>
    </message>
    <message>
        <source>No temporary folder can be made for the pictures.</source>
        <translation>无法为图片创建临时文件夹。</translation>
    </message>
    <message>
        <source>The PDF file "%1" cannot be written.</source>
        <translation>无法写入 PDF 文件“%1”。</translation>
    </message>
    <message>
        <source>No project is open.</source>
        <translation>没有打开的项目。</translation>
    </message>
    <message>
        <source>The file "%1" cannot be read.</source>
        <translation>无法读取文件“%1”。</translation>
    </message>
    <message>
        <source>The file "%1" is no viewpoint file (line %2: %3).</source>
        <translation>文件“%1”不是视点文件（第 %2 行：%3）。</translation>
    </message>
    <message>
        <source>The folder "%1" cannot be created.</source>
        <translation>无法创建文件夹“%1”。</translation>
    </message>
</context>
<context>
    <name>DLXViewPointTree</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Save ViewPoint</source>
        <translation>保存视点</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新建文件夹</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>ViewPoint</source>
        <translation>视点</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Are you sure to delete this ViewPoint?</source>
        <translation>确定要删除此视点吗？</translation>
    </message>
    <message>
        <source>Are you sure to delete this Folder?</source>
        <translation>确定要删除此文件夹吗？</translation>
    </message>
    <message>
        <source>If you delete this folder, all ViewPoints in this folder will be deleted. Are you sure?</source>
        <translation>删除此文件夹将同时删除其中的所有视点，确定吗？</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>This is a repeated Folder name, please rename!</source>
        <translation>文件夹名称重复，请重新命名！</translation>
    </message>
    <message>
        <source>This is a repeated Viewpoint name, please rename!</source>
        <translation>视点名称重复，请重新命名！</translation>
    </message>
</context>
<context>
    <name>DLXViewToolBar</name>
    <message>
        <source>Top</source>
        <translation>顶视图</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底视图</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前视图</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后视图</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左视图</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右视图</translation>
    </message>
    <message>
        <source>WestSouth</source>
        <translation>西南等轴测</translation>
    </message>
    <message>
        <source>WestNorth</source>
        <translation>西北等轴测</translation>
    </message>
    <message>
        <source>EastSouth</source>
        <translation>东南等轴测</translation>
    </message>
    <message>
        <source>EastNorth</source>
        <translation>东北等轴测</translation>
    </message>
    <message>
        <source>View ToolBar</source>
        <translation>视图工具栏</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>纹理</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>实体</translation>
    </message>
    <message>
        <source>Ortho</source>
        <translation>正交</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Walk</source>
        <translation>漫游</translation>
    </message>
    <message>
        <source>Show model</source>
        <translation>显示模型</translation>
    </message>
    <message>
        <source>Enable gravity</source>
        <translation>启用重力</translation>
    </message>
    <message>
        <source>Enable collision</source>
        <translation>启用碰撞</translation>
    </message>
    <message>
        <source>SpeedSetting</source>
        <translation>速度设置</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>慢</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快</translation>
    </message>
    <message>
        <source>WalkPath</source>
        <translation>漫游路径</translation>
    </message>
</context>
<context>
    <name>DLXWalkPathCtrlWnd</name>
    <message>
        <source>No project with walk paths is open.</source>
        <translation>没有打开包含漫游路径的项目。</translation>
    </message>
    <message>
        <source>Draw Path Tool Bar</source>
        <translation>绘制路径工具栏</translation>
    </message>
    <message>
        <source>DrawPath</source>
        <translation>绘制路径</translation>
    </message>
    <message>
        <source>HidePath</source>
        <translation>隐藏路径</translation>
    </message>
    <message>
        <source>DeletePath</source>
        <translation>删除路径</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>楼层</translation>
    </message>
    <message>
        <source>WalkTime</source>
        <translation>漫游时间</translation>
    </message>
    <message>
        <source>CreateTime</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Speed Setting</source>
        <translation>速度设置</translation>
    </message>
    <message>
        <source>Linear Velocity(mm/s):</source>
        <translation>线速度(mm/s):</translation>
    </message>
    <message>
        <source>Angular Velocity(deg/s):</source>
        <translation>角速度(度/秒):</translation>
    </message>
    <message>
        <source>Apply speed change</source>
        <translation>应用速度修改</translation>
    </message>
    <message>
        <source>VideoRecord</source>
        <translation>录制视频</translation>
    </message>
    <message>
        <source>Choose video save path.</source>
        <translation>选择视频保存路径。</translation>
    </message>
    <message>
        <source>Enable video recording</source>
        <translation>启用视频录制</translation>
    </message>
    <message>
        <source>Play record using Windows Media Player</source>
        <translation>使用 Windows Media Player 播放录像</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Cannot draw path while no floor is loaded.</source>
        <translation>未加载楼层时无法绘制路径。</translation>
    </message>
    <message>
        <source>Are you sure to delete this path?</source>
        <translation>确定要删除此路径吗？</translation>
    </message>
    <message>
        <source>Video save path</source>
        <translation>视频保存路径</translation>
    </message>
    <message>
        <source>Invalid path.</source>
        <translation>路径无效。</translation>
    </message>
</context>
<context>
    <name>DLXWalkPathParamSettingDlg</name>
    <message>
        <source>Create Walk Path</source>
        <translation>创建漫游路径</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Building</source>
        <translation>楼栋</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>楼层</translation>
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
        <source>WalkPath</source>
        <translation>漫游路径</translation>
    </message>
</context>
<context>
    <name>DLX3DSliceCommand</name>
    <message>
        <source>Select model slice range with frame,press 'W' 'S' 'A' 'D' to adjust viewpoint.</source>
        <translation>框选模型切片范围，按 W、S、A、D 键调整视点。</translation>
    </message>
    <message>
        <source>There is no model to slice.</source>
        <translation>没有可切片的模型。</translation>
    </message>
    <message>
        <source>No model selected.</source>
        <translation>未选择模型。</translation>
    </message>
    <message>
        <source>Proceed to slice edit or click right button to start a new definition.</source>
        <translation>进入切片编辑，或单击右键重新定义。</translation>
    </message>
    <message>
        <source>Select and drag clip plane to adjust depth,press Ctrl + MidButton to rotate,press MidButton to pan,click right button to confirm.</source>
        <translation>选中并拖动剖切面调整深度，按 Ctrl + 中键旋转，按中键平移，单击右键确认。</translation>
    </message>
    <message>
        <source>Generating 3D Slice</source>
        <translation>正在生成三维切片</translation>
    </message>
</context>
<context>
    <name>DLX3DSliceEditWnd</name>
    <message>
        <source>3DSliceEdit</source>
        <translation>三维切片编辑</translation>
    </message>
    <message>
        <source>3DSlice Edit ToolBar</source>
        <translation>三维切片编辑工具栏</translation>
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
        <source>Draw polyline</source>
        <translation>绘制折线</translation>
    </message>
    <message>
        <source>Draw rectangle</source>
        <translation>绘制矩形</translation>
    </message>
    <message>
        <source>Draw label</source>
        <translation>绘制标注</translation>
    </message>
    <message>
        <source>Measure distance</source>
        <translation>测量距离</translation>
    </message>
    <message>
        <source>Measure angle</source>
        <translation>测量角度</translation>
    </message>
    <message>
        <source>Measure Height</source>
        <translation>测量高度</translation>
    </message>
    <message>
        <source>Upper Height</source>
        <translation>上部高度</translation>
    </message>
    <message>
        <source>Measure upper height</source>
        <translation>测量上部高度</translation>
    </message>
    <message>
        <source>Lower Height</source>
        <translation>下部高度</translation>
    </message>
    <message>
        <source>Measure lower height</source>
        <translation>测量下部高度</translation>
    </message>
    <message>
        <source>Measure height</source>
        <translation>测量高度</translation>
    </message>
    <message>
        <source>Delete drawings</source>
        <translation>删除绘制内容</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>平移</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Rotate clockwise</source>
        <translation>顺时针旋转</translation>
    </message>
    <message>
        <source>Rotate counterclockwise</source>
        <translation>逆时针旋转</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Save image</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>Wireframe Mode</source>
        <translation>线框模式</translation>
    </message>
    <message>
        <source>No save,proceed?</source>
        <translation>尚未保存，是否继续？</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前视图</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后视图</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左视图</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右视图</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下视图</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上视图</translation>
    </message>
</context>
<context>
    <name>DLX3DSliceManageDlg</name>
    <message>
        <source>Slice Manage</source>
        <translation>切片管理</translation>
    </message>
    <message>
        <source>3DSliceManage</source>
        <translation>三维切片管理</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>新建分组</translation>
    </message>
    <message>
        <source>New Subgroup</source>
        <translation>新建子分组</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>全部折叠</translation>
    </message>
    <message>
        <source>Slice Tree</source>
        <translation>切片树</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>SaveTo</source>
        <translation>保存到</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>SliceName</source>
        <translation>切片名称</translation>
    </message>
    <message>
        <source>Please input SliceName:</source>
        <translation>请输入切片名称：</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>导出为 PDF</translation>
    </message>
    <message>
        <source>PDF File(*.pdf)</source>
        <translation>PDF 文件(*.pdf)</translation>
    </message>
    <message>
        <source>Deletion cannot undo,proceed?</source>
        <translation>删除后不能撤销，是否继续？</translation>
    </message>
</context>
<context>
    <name>DLX3DSliceMeasure</name>
    <message>
        <source>Click the measure start point.</source>
        <translation>单击测量起点。</translation>
    </message>
    <message>
        <source>Click the measure end point to complete the measurement.</source>
        <translation>单击测量终点完成测量。</translation>
    </message>
    <message>
        <source>Click the measure Axis point.</source>
        <translation>单击测量轴点。</translation>
    </message>
    <message>
        <source>Move cursor over the element to be measured,left click to confirm.</source>
        <translation>将光标移到要测量的构件上，单击左键确认。</translation>
    </message>
</context>
<context>
    <name>DLX3DSliceNavigation</name>
    <message>
        <source>Press MidButton to pan,Press Ctrl + MidButton to rotate.</source>
        <translation>按中键平移，按 Ctrl + 中键旋转。</translation>
    </message>
    <message>
        <source>Press left button to pan.</source>
        <translation>按住左键平移。</translation>
    </message>
</context>
<context>
    <name>DLX3DSliceRedline</name>
    <message>
        <source>Click a spot to create a Label at the clicked position.</source>
        <translation>单击一处，在该位置创建标注。</translation>
    </message>
    <message>
        <source>New Remark</source>
        <translation>新建备注</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Draw red polyline,click RightButton to confirm.</source>
        <translation>绘制红线折线，单击右键确认。</translation>
    </message>
    <message>
        <source>Draw red rectangle</source>
        <translation>绘制红线矩形</translation>
    </message>
</context>
<context>
    <name>DLXAddModelDLG</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>BuildingElevation</source>
        <translation>建筑标高</translation>
    </message>
    <message>
        <source>StructElevation</source>
        <translation>结构标高</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Add Model</source>
        <translation>添加模型</translation>
    </message>
    <message>
        <source>StructureElevation</source>
        <translation>结构标高</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>匹配</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Floors aren't match,please reset.</source>
        <translation>楼层不匹配，请重新设置。</translation>
    </message>
    <message>
        <source>Not all regions are set.</source>
        <translation>还有区域未设置。</translation>
    </message>
    <message>
        <source>All regions are ignored.</source>
        <translation>所有区域均被忽略。</translation>
    </message>
</context>
<context>
    <name>DLXAutoMatchBuildingDlg</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>BuildingElevation</source>
        <translation>建筑标高</translation>
    </message>
    <message>
        <source>StructElevation</source>
        <translation>结构标高</translation>
    </message>
    <message>
        <source>Confirm &amp; Return</source>
        <translation>确认并返回</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Add Model</source>
        <translation>添加模型</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ElevationSystem</source>
        <translation>标高体系</translation>
    </message>
    <message>
        <source>Match by architectural elevation.
Proper choice for KMP files.</source>
        <translation>按建筑标高匹配。
适用于 KMP 文件。</translation>
    </message>
    <message>
        <source>Match by structural elevation.
Proper choice for KSV,KRW files.</source>
        <translation>按结构标高匹配。
适用于 KSV、KRW 文件。</translation>
    </message>
    <message>
        <source>Building List</source>
        <translation>楼栋列表</translation>
    </message>
    <message>
        <source>Operation Hint:
	New - Generate new building in project;
	Ignore - Do nothing for this building;
	Building Name - Try to match this building defined in project;
	Show Detail - Display selected building's floor elevation details.</source>
        <translation>操作提示：
	新建 - 在项目中新建楼栋；
	忽略 - 不处理此楼栋；
	楼栋名称 - 与项目中已有的此楼栋匹配；
	显示详情 - 显示所选楼栋的楼层标高详情。</translation>
    </message>
    <message>
        <source>Floor Detail</source>
        <translation>楼层详情</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Only when matched can use Confirm &amp; Return.
Both buttons return to the building list window.</source>
        <translation>匹配后才能使用“确认并返回”。
两个按钮都会返回楼栋列表窗口。</translation>
    </message>
    <message>
        <source>Some building isn't ready.</source>
        <translation>有楼栋尚未设置完成。</translation>
    </message>
    <message>
        <source>Name used.</source>
        <translation>名称已被使用。</translation>
    </message>
    <message>
        <source>All buildings are ignored</source>
        <translation>所有楼栋均被忽略</translation>
    </message>
    <message>
        <source>Ready to be uploaded.</source>
        <translation>可以上传。</translation>
    </message>
</context>
<context>
    <name>DLXAxisToolBar</name>
    <message>
        <source>Axis Setting</source>
        <translation>轴网设置</translation>
    </message>
    <message>
        <source>Axis ToolBar</source>
        <translation>轴网工具栏</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Axis setting</source>
        <translation>轴网设置</translation>
    </message>
    <message>
        <source>upper and lower</source>
        <translation>上下层</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>上层</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>下层</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Axis filter</source>
        <translation>轴网筛选</translation>
    </message>
</context>
<context>
    <name>DLXBaseMeasureCommand</name>
    <message>
        <source>Left click to select a point.</source>
        <translation>单击左键选择一个点。</translation>
    </message>
    <message>
        <source>No point of the model under the pointer: click on an element.</source>
        <translation>指针下没有模型上的点：请单击构件。</translation>
    </message>
</context>
<context>
    <name>DLXChangeLogApplier</name>
    <message>
        <source>The table %1 has no field %2</source>
        <translation>表 %1 中没有字段 %2</translation>
    </message>
    <message>
        <source>The table %1 has no record %2</source>
        <translation>表 %1 中没有记录 %2</translation>
    </message>
    <message>
        <source>The table %1 has a record %2 already</source>
        <translation>表 %1 中已有记录 %2</translation>
    </message>
</context>
<context>
    <name>DLXChangelog</name>
    <message>
        <source>The text "%1" has characters outside GBK</source>
        <translation>文本“%1”含有 GBK 编码以外的字符</translation>
    </message>
    <message>
        <source>The text "%1" is longer than 255 GBK bytes</source>
        <translation>文本“%1”超过 255 个 GBK 字节</translation>
    </message>
    <message>
        <source>The change log names %1 items beyond its end</source>
        <translation>变更日志记载的 %1 项超出了其末尾</translation>
    </message>
    <message>
        <source>Unknown record entry kind %1 in a change log</source>
        <translation>变更日志中有未知的记录项类型 %1</translation>
    </message>
    <message>
        <source>Field index %1 outside the table's %2 names</source>
        <translation>字段序号 %1 超出了表的 %2 个字段名</translation>
    </message>
</context>
<context>
    <name>DLXComponentDetailWnd</name>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>导航</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>平移</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>构件</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Component Name</source>
        <translation>构件名称</translation>
    </message>
</context>
<context>
    <name>DLXCreateHoriPlaneCommamd</name>
    <message>
        <source>Set height for horizontal clip plane.</source>
        <translation>设置水平剖切面的高度。</translation>
    </message>
</context>
<context>
    <name>DLXCreateLabelCommand</name>
    <message>
        <source>New Remark</source>
        <translation>新建备注</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>A remark may not contain "&lt;*&amp;*&gt;".</source>
        <translation>备注中不能含有“&lt;*&amp;*&gt;”。</translation>
    </message>
</context>
<context>
    <name>DLXCreateVertPlaneCommand</name>
    <message>
        <source>Click left button to set the rotation axis of clip plane.</source>
        <translation>单击左键设置剖切面的旋转轴。</translation>
    </message>
    <message>
        <source>Set the angle of vertical clip plane.</source>
        <translation>设置竖直剖切面的角度。</translation>
    </message>
    <message>
        <source>Move mouse to rotate the clip plane,click left button to confirm.</source>
        <translation>移动鼠标旋转剖切面，单击左键确认。</translation>
    </message>
</context>
<context>
    <name>DLXCustomFilterTree</name>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>expandAllNodes</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>collapseAllNodes</source>
        <translation>全部折叠</translation>
    </message>
</context>
<context>
    <name>DLXCustomTableWidget</name>
    <message>
        <source>MoveUp</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>MoveDown</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>LevelUp</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>LevelDown</source>
        <translation>降级</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>DLXDeletePlaneCommand</name>
    <message>
        <source>Click left button on a clip plane to delete it.</source>
        <translation>在剖切面上单击左键将其删除。</translation>
    </message>
</context>
<context>
    <name>DLXEDOTreeWnd</name>
    <message>
        <source>Edit selected Material</source>
        <translation>编辑所选材质</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材质</translation>
    </message>
</context>
<context>
    <name>DLXEditPlaneCommand</name>
    <message>
        <source>Press left button to pick up a clip plane.</source>
        <translation>单击左键拾取剖切面。</translation>
    </message>
    <message>
        <source>Move mouse to move the picked clip plane.</source>
        <translation>移动鼠标移动拾取的剖切面。</translation>
    </message>
</context>
<context>
    <name>DLXEdoAccessWidget</name>
    <message>
        <source>add local</source>
        <translation>添加本地文件</translation>
    </message>
    <message>
        <source>add cloud</source>
        <translation>添加云端文件</translation>
    </message>
    <message>
        <source>open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>select edo</source>
        <translation>选择构件</translation>
    </message>
    <message>
        <source>please select the edos to add accessory!</source>
        <translation>请选择要添加附件的构件！</translation>
    </message>
    <message>
        <source>open file dlg</source>
        <translation>打开文件</translation>
    </message>
</context>
<context>
    <name>DLXEdoAccessories</name>
    <message>
        <source>The project holds no accessory tables.</source>
        <translation>项目中没有附件表。</translation>
    </message>
    <message>
        <source>The file cannot be copied into the project: %1</source>
        <translation>无法将文件复制到项目中：%1</translation>
    </message>
</context>
<context>
    <name>DLXEdoAppearanceAssignment</name>
    <message>
        <source>The appearance was not changed: %1</source>
        <translation>外观未修改：%1</translation>
    </message>
</context>
<context>
    <name>DLXEdoInfoWnd</name>
    <message>
        <source>Summary Quantity</source>
        <translation>汇总工程量</translation>
    </message>
</context>
<context>
    <name>DLXEdoPropertyPanel</name>
    <message>
        <source>PropName</source>
        <translation>属性名</translation>
    </message>
    <message>
        <source>PropValue</source>
        <translation>属性值</translation>
    </message>
    <message>
        <source>Edo Property</source>
        <translation>构件属性</translation>
    </message>
</context>
<context>
    <name>DLXFileBuildingDetail</name>
    <message>
        <source>Show Detail</source>
        <translation>显示详情</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Empty name.</source>
        <translation>名称为空。</translation>
    </message>
    <message>
        <source>Name used.</source>
        <translation>名称已被使用。</translation>
    </message>
    <message>
        <source>Not match</source>
        <translation>未匹配</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>匹配</translation>
    </message>
</context>
<context>
    <name>DLXHoriPlaneInputForm</name>
    <message>
        <source>Adjust clip plane</source>
        <translation>调整剖切面</translation>
    </message>
    <message>
        <source>Initial height of clip plane</source>
        <translation>剖切面初始高度</translation>
    </message>
    <message>
        <source>M</source>
        <translation>米</translation>
    </message>
    <message>
        <source>Data range:[</source>
        <translation>数据范围：[</translation>
    </message>
    <message>
        <source>(For lack of model, you can't set height of clip plane)</source>
        <translation>（没有模型，无法设置剖切面高度）</translation>
    </message>
    <message>
        <source>Please input the value of height!</source>
        <translation>请输入高度值！</translation>
    </message>
</context>
<context>
    <name>DLXIKATFileProcessor</name>
    <message>
        <source>can not find database in edo detail tvq</source>
        <translation>在构件明细 TVQ 中找不到数据库</translation>
    </message>
    <message>
        <source>read floor group error</source>
        <translation>读取楼层分组出错</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>read floor error</source>
        <translation>读取楼层出错</translation>
    </message>
    <message>
        <source>prepare to read edo error</source>
        <translation>准备读取构件时出错</translation>
    </message>
    <message>
        <source>read edo error</source>
        <translation>读取构件出错</translation>
    </message>
    <message>
        <source>read source file error</source>
        <translation>读取源文件出错</translation>
    </message>
    <message>
        <source>Write project data step</source>
        <translation>写入项目数据</translation>
    </message>
    <message>
        <source>Of</source>
        <translation>/</translation>
    </message>
    <message>
        <source>UnZip File......</source>
        <translation>正在解压文件……</translation>
    </message>
    <message>
        <source>open ikat file error</source>
        <translation>打开 iKAT 文件出错</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>can not find database in project tvq</source>
        <translation>项目数据库中找不到数据库</translation>
    </message>
    <message>
        <source>write geo file error</source>
        <translation>写入几何文件出错</translation>
    </message>
    <message>
        <source>Preprocessing file...</source>
        <translation>正在预处理文件……</translation>
    </message>
    <message>
        <source>source file count is 0</source>
        <translation>源文件数为 0</translation>
    </message>
    <message>
        <source>multi source file</source>
        <translation>包含多个源文件</translation>
    </message>
    <message>
        <source>source file id is 0</source>
        <translation>源文件编号为 0</translation>
    </message>
    <message>
        <source>%1 holds no objects; nothing was imported.</source>
        <translation>%1 中没有任何对象，未导入任何内容。</translation>
    </message>
    <message>
        <source>can not find geo file</source>
        <translation>找不到几何文件</translation>
    </message>
    <message>
        <source>open geo file error</source>
        <translation>打开几何文件出错</translation>
    </message>
    <message>
        <source>read geo file summary info error</source>
        <translation>读取几何文件摘要信息出错</translation>
    </message>
    <message>
        <source>The geometry of %1 is too large to import: its body data starts beyond 2 GiB.</source>
        <translation>%1 的几何数据过大，无法导入：其实体数据起始于 2 GiB 之后。</translation>
    </message>
    <message>
        <source>This file has  existed</source>
        <translation>此文件已存在</translation>
    </message>
    <message>
        <source>New Add</source>
        <translation>新增</translation>
    </message>
</context>
<context>
    <name>DLXIfcSystemSetting</name>
    <message>
        <source>Additional system Match</source>
        <translation>补充系统匹配</translation>
    </message>
    <message>
        <source>Describe</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Click 'continue' button to the IFC type corresponding to the BIM type, click on the 'skip' button will ignore the corresponding operation.</source>
        <translation>单击“继续”按钮，将 IFC 类型对应到 BIM 类型；单击“跳过”按钮则忽略此操作。</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Unmatched system</source>
        <translation>未匹配的系统</translation>
    </message>
    <message>
        <source>Specialty</source>
        <translation>专业</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>操作说明</translation>
    </message>
    <message>
        <source>Drag system on the left to the Specialty tree on the right.</source>
        <translation>将左侧的系统拖到右侧的专业树上。</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Not all system are matched.</source>
        <translation>还有系统未匹配。</translation>
    </message>
</context>
<context>
    <name>DLXIntaker</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source> failed to load</source>
        <translation> 加载失败</translation>
    </message>
</context>
<context>
    <name>DLXKeyValue</name>
    <message>
        <source>Unknown value type code %1 in a package</source>
        <translation>模型包中有未知的值类型代码 %1</translation>
    </message>
</context>
<context>
    <name>DLXLocalDataProxy</name>
    <message>
        <source>The project&apos;s interrupted save could not be checked: %1</source>
        <translation>项目中断的保存无法检查：%1</translation>
    </message>
    <message>
        <source>TVQFileNotExist</source>
        <translation>项目数据库文件不存在。</translation>
    </message>
    <message>
        <source>The project database has no project information.</source>
        <translation>项目数据库中没有项目信息。</translation>
    </message>
    <message>
        <source>The model details were not stored.</source>
        <translation>模型明细未能保存。</translation>
    </message>
    <message>
        <source>The saved model data could not be put in place.</source>
        <translation>已保存的模型数据未能放到位。</translation>
    </message>
    <message>
        <source>The project&apos;s element details could not be read, so no new ones are stored with them: %1</source>
        <translation>无法读取项目的构件明细，因此不在其中保存新的明细：%1</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be moved to &quot;%2&quot;: %3</source>
        <translation>文件夹“%1”无法移动到“%2”：%3</translation>
    </message>
    <message>
        <source>The earlier copy of the project in &quot;%1&quot; cannot be removed: %2</source>
        <translation>位于“%1”的项目旧副本无法删除：%2</translation>
    </message>
</context>
<context>
    <name>DLXProjectLock</name>
    <message>
        <source>The project %1 cannot be locked for this program (%2): %3</source>
        <translation>无法为本程序锁定项目 %1（%2）：%3</translation>
    </message>
    <message>
        <source>The project %1 is open in another program.</source>
        <translation>项目 %1 已在另一个程序中打开。</translation>
    </message>
    <message>
        <source>The project %1 is open in another program: %2 (process %3 on %4).</source>
        <translation>项目 %1 已在另一个程序中打开：%2（%4 上的进程 %3）。</translation>
    </message>
</context>
<context>
    <name>DLXModelDataManager</name>
    <message>
        <source>Loading module %1/%2</source>
        <translation>正在加载模块%1/%2</translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation>正在结束</translation>
    </message>
    <message>
        <source>Get Model Infos......</source>
        <translation>正在读取模型信息……</translation>
    </message>
</context>
<context>
    <name>DLXModelLoaderWindow</name>
    <message>
        <source>Loading the selected floors</source>
        <translation>加载所选楼层</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>FLoor &amp; Specialty Loader</source>
        <translation>楼层和专业加载</translation>
    </message>
</context>
<context>
    <name>DLXModelPackageExport</name>
    <message>
        <source>Export iKAT failed while %1: %2</source>
        <translation>导出 iKAT 时%1失败：%2</translation>
    </message>
    <message>
        <source>copying the package templates</source>
        <translation>复制模型包模板</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>%1 cannot be copied</source>
        <translation>无法复制 %1</translation>
    </message>
    <message>
        <source>writing the package</source>
        <translation>写入模型包</translation>
    </message>
    <message>
        <source>creating the temporary folder</source>
        <translation>创建临时文件夹</translation>
    </message>
    <message>
        <source>packing the package</source>
        <translation>打包模型包</translation>
    </message>
    <message>
        <source>the ZIP file was not written</source>
        <translation>未能写入 ZIP 文件</translation>
    </message>
    <message>
        <source>opening model.db</source>
        <translation>打开 model.db</translation>
    </message>
    <message>
        <source>writing model.db</source>
        <translation>写入 model.db</translation>
    </message>
    <message>
        <source>writing the EDOs</source>
        <translation>写入模型对象</translation>
    </message>
    <message>
        <source>the project has no EDO or ElementType table</source>
        <translation>项目中没有 EDO 表或 ElementType 表</translation>
    </message>
    <message>
        <source>writing the EDO details</source>
        <translation>写入模型对象明细</translation>
    </message>
    <message>
        <source>writing the elements</source>
        <translation>写入构件</translation>
    </message>
    <message>
        <source>opening info.db</source>
        <translation>打开 info.db</translation>
    </message>
    <message>
        <source>writing info.db</source>
        <translation>写入 info.db</translation>
    </message>
    <message>
        <source>copying the geometry files</source>
        <translation>复制几何文件</translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation>缺少 %1</translation>
    </message>
</context>
<context>
    <name>DLXModelViewMenu</name>
    <message>
        <source>location the selected object in the model tree</source>
        <translation>在模型树中定位所选对象</translation>
    </message>
    <message>
        <source>changed the color of the selected objects</source>
        <translation>修改所选对象的颜色</translation>
    </message>
</context>
<context>
    <name>DLXNavigateSelectCommand</name>
    <message>
        <source>Press left button to pan,click right button to exit,press ESC to clear EDO</source>
        <translation>按住左键平移，单击右键退出，按 ESC 清除选择的构件</translation>
    </message>
    <message>
        <source>Press left button to rotate,click right button to exit,press ESC to clear EDO</source>
        <translation>按住左键旋转，单击右键退出，按 ESC 清除选择的构件</translation>
    </message>
</context>
<context>
    <name>DLXPlaneParamInputWindow</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Set ClipPlane</source>
        <translation>设置剖切面</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The value exceeds normal range. Modify it!</source>
        <translation>数值超出正常范围，请修改！</translation>
    </message>
</context>
<context>
    <name>DLXProjectDatabaseUpgrade</name>
    <message>
        <source>Your DB version is too low, maybe cause unknown error! please upgrade.</source>
        <translation>项目数据库的版本高于本程序，可能导致未知错误！请升级程序。</translation>
    </message>
    <message>
        <source>project upgrading...</source>
        <translation>正在升级项目……</translation>
    </message>
    <message>
        <source>Upgrade failure</source>
        <translation>升级失败</translation>
    </message>
</context>
<context>
    <name>DLXQuantityWindowActions</name>
    <message>
        <source>Element Quantities</source>
        <translation>构件工程量</translation>
    </message>
    <message>
        <source>Rebar Quantities</source>
        <translation>钢筋工程量</translation>
    </message>
</context>
<context>
    <name>DLXServerToken</name>
    <message>
        <source>The token file %1 does not open</source>
        <translation>无法打开令牌文件 %1</translation>
    </message>
    <message>
        <source>The token file %1 may be read by others than its owner</source>
        <translation>令牌文件 %1 可被其所有者以外的用户读取</translation>
    </message>
    <message>
        <source>The token file %1 holds fewer than %2 bytes</source>
        <translation>令牌文件 %1 不足 %2 个字节</translation>
    </message>
    <message>
        <source>The token file %1 cannot be written: %2</source>
        <translation>无法写入令牌文件 %1：%2</translation>
    </message>
    <message>
        <source>The token file %1 cannot be made owner-only</source>
        <translation>无法将令牌文件 %1 设为仅所有者可访问</translation>
    </message>
</context>
<context>
    <name>DLXSimpleSpecWnd</name>
    <message>
        <source>Specialty</source>
        <translation>专业</translation>
    </message>
</context>
<context>
    <name>DLXSliceManageDlg</name>
    <message>
        <source>The PDF file "%1" cannot be written.</source>
        <translation>无法写入 PDF 文件“%1”。</translation>
    </message>
</context>
<context>
    <name>DLXSliceStore</name>
    <message>
        <source>No project is open.</source>
        <translation>没有打开的项目。</translation>
    </message>
    <message>
        <source>The project has no table "%1" for slices.</source>
        <translation>项目中没有存放切片的表“%1”。</translation>
    </message>
    <message>
        <source>Name can't be empty.</source>
        <translation>名称不能为空。</translation>
    </message>
    <message>
        <source>The slice image "%1" cannot be written: %2</source>
        <translation>无法写入切片图片“%1”：%2</translation>
    </message>
    <message>
        <source>there is no picture</source>
        <translation>没有图片</translation>
    </message>
    <message>
        <source>the project refused the file</source>
        <translation>项目拒绝了该文件</translation>
    </message>
</context>
<context>
    <name>DLXSpecialtyElementTreeView</name>
    <message>
        <source>expandAllNodes</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>collapseAllNodes</source>
        <translation>全部折叠</translation>
    </message>
</context>
<context>
    <name>DLXUpdateModelDLG</name>
    <message>
        <source>Update Model</source>
        <translation>更新模型</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>PMI</source>
        <translation>变更项</translation>
    </message>
    <message>
        <source>ChangeInfo</source>
        <translation>变更信息</translation>
    </message>
    <message>
        <source>Please select a file...</source>
        <translation>请选择文件……</translation>
    </message>
    <message>
        <source>Modle file(*.iKAT);;IFC file(*.ifc)</source>
        <translation>模型文件(*.iKAT);;IFC 文件(*.ifc)</translation>
    </message>
    <message>
        <source>File selected.</source>
        <translation>已选择文件。</translation>
    </message>
    <message>
        <source>Invalid file path.</source>
        <translation>文件路径无效。</translation>
    </message>
    <message>
        <source>No PMI selected.</source>
        <translation>未选择变更项。</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>正在加载……</translation>
    </message>
    <message>
        <source>Load failed.</source>
        <translation>加载失败。</translation>
    </message>
    <message>
        <source>Load cancelled.</source>
        <translation>加载已取消。</translation>
    </message>
    <message>
        <source>Load complete.</source>
        <translation>加载完成。</translation>
    </message>
</context>
<context>
    <name>DLXVertPlaneInputWindow</name>
    <message>
        <source>Adjust clip plane</source>
        <translation>调整剖切面</translation>
    </message>
    <message>
        <source>Fixed angle of clip plane:</source>
        <translation>剖切面固定角度：</translation>
    </message>
    <message>
        <source>(value range:[-360,360])</source>
        <translation>（取值范围：[-360,360]）</translation>
    </message>
    <message>
        <source>Please input the value of angle!</source>
        <translation>请输入角度值！</translation>
    </message>
</context>
<context>
    <name>DLXViewerManager</name>
    <message>
        <source>Update Model...</source>
        <translation>正在更新模型……</translation>
    </message>
    <message>
        <source>Need the saved viewpoint or collision result.</source>
        <translation>需要已保存的视点或碰撞检查结果。</translation>
    </message>
</context>
<context>
    <name>General</name>
    <message>
        <source>Edit Change Description</source>
        <translation>编辑变更说明</translation>
    </message>
</context>
<context>
    <name>ShowAxisFilterDlg</name>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Axis Config</source>
        <translation>轴网配置</translation>
    </message>
</context>
</TS>